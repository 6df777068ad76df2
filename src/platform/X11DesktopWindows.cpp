#include "platform/X11DesktopWindows.h"

#include <xcb/xcb.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "shared/AnsiCodec.h"

namespace tarn {

namespace {

// How much of a property is read, in 32-bit units: captions and classes far beyond what the
// editor keeps, and a client list of a few thousand windows.
constexpr std::uint32_t kMaxPropertyLongs = 4096;
// Window trees are shallow; a deeper walk means something is wrong.
constexpr int kMaxTreeDepth = 64;
// How deep a framing window manager hides the client window in its frame.
constexpr int kMaxFrameDepth = 3;
// WM_STATE's state of a minimised window: it is not mapped, but a window still shown as such.
constexpr std::uint32_t kIconicState = 3;

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename T> using Reply = std::unique_ptr<T, FreeReply>;

// Errors are freed at once: left for the event queue, which is never read, they would pile up.
struct ErrorSink {
    xcb_generic_error_t* error = nullptr;
    ErrorSink() = default;
    ErrorSink(const ErrorSink&) = delete;
    ErrorSink& operator=(const ErrorSink&) = delete;
    ~ErrorSink() { std::free(error); }
    operator xcb_generic_error_t**() { return &error; }
};

struct Property {
    xcb_atom_t type = XCB_ATOM_NONE;
    std::uint8_t format = 0;
    std::string bytes;

    std::vector<std::uint32_t> longs() const {
        std::vector<std::uint32_t> values;
        if (format != 32) {
            return values;
        }
        values.resize(bytes.size() / 4);
        if (!values.empty()) {
            std::memcpy(values.data(), bytes.data(), values.size() * 4);
        }
        return values;
    }
};

// Latin-1 (the STRING type's encoding) as UTF-8.
std::string latin1ToUtf8(std::string_view latin1) {
    std::string utf8;
    for (const char c : latin1) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            utf8 += c;
        } else {
            utf8 += static_cast<char>(0xC0 | (byte >> 6));
            utf8 += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return utf8;
}

std::string firstString(const std::string& bytes) {
    return bytes.substr(0, bytes.find('\0'));
}

std::string hostName() {
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0) {
        return {};
    }
    return name;
}

} // namespace

struct X11DesktopWindows::Impl {
    std::string display;
    xcb_connection_t* connection = nullptr;
    xcb_window_t root = XCB_WINDOW_NONE;
    xcb_atom_t clientListStacking = XCB_ATOM_NONE;
    xcb_atom_t supportingWmCheck = XCB_ATOM_NONE;
    xcb_atom_t netWmName = XCB_ATOM_NONE;
    xcb_atom_t utf8String = XCB_ATOM_NONE;
    xcb_atom_t netWmPid = XCB_ATOM_NONE;
    xcb_atom_t wmState = XCB_ATOM_NONE;
    xcb_atom_t frameExtents = XCB_ATOM_NONE;

    ~Impl() { disconnect(); }

    void disconnect() {
        if (connection != nullptr) {
            xcb_disconnect(connection);
            connection = nullptr;
        }
    }

    // A connection that works; one the server dropped is made again.
    bool ready() {
        if (connection != nullptr && xcb_connection_has_error(connection) == 0) {
            return true;
        }
        disconnect();
        int screenNumber = 0;
        connection = xcb_connect(display.empty() ? nullptr : display.c_str(), &screenNumber);
        if (xcb_connection_has_error(connection) != 0) {
            disconnect();
            return false;
        }
        xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
        for (int i = 0; i < screenNumber && screens.rem > 0; ++i) {
            xcb_screen_next(&screens);
        }
        if (screens.rem == 0) {
            disconnect();
            return false;
        }
        root = screens.data->root;
        const std::pair<xcb_atom_t*, const char*> names[] = {
            {&clientListStacking, "_NET_CLIENT_LIST_STACKING"},
            {&supportingWmCheck, "_NET_SUPPORTING_WM_CHECK"},
            {&netWmName, "_NET_WM_NAME"},
            {&utf8String, "UTF8_STRING"},
            {&netWmPid, "_NET_WM_PID"},
            {&wmState, "WM_STATE"},
            {&frameExtents, "_NET_FRAME_EXTENTS"},
        };
        xcb_intern_atom_cookie_t cookies[std::size(names)];
        for (std::size_t i = 0; i < std::size(names); ++i) {
            cookies[i] = xcb_intern_atom(connection, 0,
                                         static_cast<std::uint16_t>(std::strlen(names[i].second)),
                                         names[i].second);
        }
        for (std::size_t i = 0; i < std::size(names); ++i) {
            Reply<xcb_intern_atom_reply_t> reply(
                xcb_intern_atom_reply(connection, cookies[i], ErrorSink()));
            *names[i].first = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
        }
        return true;
    }

    // Nothing when the window is gone or has no such property.
    std::optional<Property> property(xcb_window_t window, xcb_atom_t name,
                                     xcb_atom_t type = XCB_GET_PROPERTY_TYPE_ANY) {
        if (name == XCB_ATOM_NONE) {
            return std::nullopt;
        }
        Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, window, name, type, 0, kMaxPropertyLongs),
            ErrorSink()));
        if (!reply || reply->type == XCB_ATOM_NONE) {
            return std::nullopt;
        }
        const int length = xcb_get_property_value_length(reply.get());
        const auto* value = static_cast<const char*>(xcb_get_property_value(reply.get()));
        return Property{reply->type, reply->format,
                        std::string(value, static_cast<std::size_t>(std::max(length, 0)))};
    }

    std::optional<std::uint32_t> firstLong(xcb_window_t window, xcb_atom_t name, xcb_atom_t type) {
        const std::optional<Property> p = property(window, name, type);
        if (!p) {
            return std::nullopt;
        }
        const std::vector<std::uint32_t> values = p->longs();
        return values.empty() ? std::nullopt : std::optional<std::uint32_t>(values[0]);
    }

    // The window manager's list, topmost first; nothing when no manager that keeps it runs.
    std::optional<std::vector<xcb_window_t>> managedWindows() {
        const std::optional<std::uint32_t> check =
            firstLong(root, supportingWmCheck, XCB_ATOM_WINDOW);
        if (!check || firstLong(*check, supportingWmCheck, XCB_ATOM_WINDOW) != check) {
            return std::nullopt;
        }
        const std::optional<Property> list = property(root, clientListStacking, XCB_ATOM_WINDOW);
        if (!list) {
            return std::nullopt;
        }
        std::vector<xcb_window_t> windows = list->longs();
        std::reverse(windows.begin(), windows.end()); // the list runs from the bottom up
        return windows;
    }

    bool hasWmState(xcb_window_t window) { return property(window, wmState, wmState).has_value(); }

    // The client window a framing manager holds in `frame`, or nothing.
    std::optional<xcb_window_t> clientIn(xcb_window_t frame, int depth) {
        if (hasWmState(frame)) {
            return frame;
        }
        if (depth >= kMaxFrameDepth) {
            return std::nullopt;
        }
        Reply<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(connection, xcb_query_tree(connection, frame), ErrorSink()));
        if (!tree) {
            return std::nullopt;
        }
        const xcb_window_t* children = xcb_query_tree_children(tree.get());
        for (int i = xcb_query_tree_children_length(tree.get()) - 1; i >= 0; --i) {
            if (const std::optional<xcb_window_t> client = clientIn(children[i], depth + 1)) {
                return client;
            }
        }
        return std::nullopt;
    }

    // The root's mapped children from the top down, each as its client window when it frames
    // one, with the rectangle of the child as a whole.
    std::vector<Window> shownChildrenOfRoot() {
        std::vector<Window> result;
        Reply<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(connection, xcb_query_tree(connection, root), ErrorSink()));
        if (!tree) {
            return result;
        }
        const xcb_window_t* children = xcb_query_tree_children(tree.get());
        for (int i = xcb_query_tree_children_length(tree.get()) - 1; i >= 0; --i) {
            const xcb_window_t child = children[i];
            Reply<xcb_get_window_attributes_reply_t> attributes(xcb_get_window_attributes_reply(
                connection, xcb_get_window_attributes(connection, child), ErrorSink()));
            // Menus and tool tips (override-redirect) are not windows of their own.
            if (!attributes || attributes->override_redirect ||
                attributes->_class == XCB_WINDOW_CLASS_INPUT_ONLY ||
                attributes->map_state != XCB_MAP_STATE_VIEWABLE) {
                continue;
            }
            const xcb_window_t client = clientIn(child, 0).value_or(child);
            std::optional<Window> w = describe(client);
            if (!w) {
                continue;
            }
            if (client != child) {
                if (const std::optional<Rect> frame = outerRect(child)) {
                    w->rect = *frame;
                }
            }
            result.push_back(std::move(*w));
        }
        return result;
    }

    // The window with its border, on the screen.
    std::optional<Rect> outerRect(xcb_window_t window) {
        Reply<xcb_get_geometry_reply_t> geometry(
            xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), ErrorSink()));
        if (!geometry) {
            return std::nullopt;
        }
        Reply<xcb_translate_coordinates_reply_t> origin(xcb_translate_coordinates_reply(
            connection, xcb_translate_coordinates(connection, window, root, 0, 0), ErrorSink()));
        if (!origin) {
            return std::nullopt;
        }
        const int border = geometry->border_width;
        return Rect{origin->dst_x - border, origin->dst_y - border,
                    origin->dst_x + geometry->width + border,
                    origin->dst_y + geometry->height + border};
    }

    std::string caption(xcb_window_t window) {
        if (const std::optional<Property> name = property(window, netWmName, utf8String)) {
            return utf8ToAnsi(firstString(name->bytes));
        }
        const std::optional<Property> name = property(window, XCB_ATOM_WM_NAME);
        if (!name || name->format != 8) {
            return {};
        }
        const std::string text = firstString(name->bytes);
        return utf8ToAnsi(name->type == utf8String ? text : latin1ToUtf8(text));
    }

    // WM_CLASS holds the instance name and then the class name.
    std::string windowClass(xcb_window_t window) {
        const std::optional<Property> names = property(window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING);
        if (!names || names->format != 8) {
            return {};
        }
        const std::string& bytes = names->bytes;
        const std::size_t end = bytes.find('\0');
        const std::string instance = bytes.substr(0, end);
        const std::string className =
            end == std::string::npos ? std::string() : firstString(bytes.substr(end + 1));
        return utf8ToAnsi(latin1ToUtf8(className.empty() ? instance : className));
    }

    std::optional<Window> describe(xcb_window_t window) {
        std::optional<Rect> rect = outerRect(window);
        if (!rect) {
            return std::nullopt;
        }
        if (const std::optional<Property> extents =
                property(window, frameExtents, XCB_ATOM_CARDINAL)) {
            const std::vector<std::uint32_t> e = extents->longs();
            if (e.size() >= 4 &&
                std::all_of(e.begin(), e.begin() + 4, [](std::uint32_t v) { return v < 4096; })) {
                rect->left -= static_cast<int>(e[0]);
                rect->right += static_cast<int>(e[1]);
                rect->top -= static_cast<int>(e[2]);
                rect->bottom += static_cast<int>(e[3]);
            }
        }
        Reply<xcb_get_window_attributes_reply_t> attributes(xcb_get_window_attributes_reply(
            connection, xcb_get_window_attributes(connection, window), ErrorSink()));
        bool visible = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
        // A minimised window is still one the user has open, as on other systems.
        if (!visible) {
            visible = firstLong(window, wmState, wmState) == kIconicState;
        }
        return Window{window, caption(window), windowClass(window), *rect, visible};
    }
};

X11DesktopWindows::X11DesktopWindows(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}

X11DesktopWindows::~X11DesktopWindows() = default;

std::unique_ptr<X11DesktopWindows> X11DesktopWindows::connect(const std::string& display) {
    auto impl = std::make_unique<Impl>();
    impl->display = display;
    if (!impl->ready()) {
        return nullptr;
    }
    return std::unique_ptr<X11DesktopWindows>(new X11DesktopWindows(std::move(impl)));
}

std::vector<DesktopWindowSource::Window> X11DesktopWindows::windows() {
    std::vector<Window> result;
    if (!m_impl->ready()) {
        return result;
    }
    const std::optional<std::vector<xcb_window_t>> managed = m_impl->managedWindows();
    if (!managed) {
        return m_impl->shownChildrenOfRoot();
    }
    for (const xcb_window_t window : *managed) {
        if (std::optional<Window> w = m_impl->describe(window)) {
            result.push_back(std::move(*w));
        }
    }
    return result;
}

std::optional<DesktopWindowSource::Window> X11DesktopWindows::describe(std::uint32_t id) {
    if (!m_impl->ready() || id == XCB_WINDOW_NONE) {
        return std::nullopt;
    }
    return m_impl->describe(id);
}

std::optional<std::uint32_t> X11DesktopWindows::topLevelOf(std::uint32_t id) {
    if (!m_impl->ready() || id == XCB_WINDOW_NONE) {
        return std::nullopt;
    }
    xcb_window_t window = id;
    for (int depth = 0; depth < kMaxTreeDepth; ++depth) {
        // A managed client is the top-level window, whatever frames the manager put around it.
        if (m_impl->hasWmState(window)) {
            return window;
        }
        Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(
            m_impl->connection, xcb_query_tree(m_impl->connection, window), ErrorSink()));
        if (!tree || window == m_impl->root) {
            return std::nullopt;
        }
        if (tree->parent == m_impl->root) {
            return window;
        }
        window = tree->parent;
    }
    return std::nullopt;
}

std::int64_t X11DesktopWindows::processOf(std::uint32_t id) {
    if (!m_impl->ready() || id == XCB_WINDOW_NONE) {
        return 0;
    }
    // A process number means something only on the machine the client runs on.
    if (const std::optional<Property> machine =
            m_impl->property(id, XCB_ATOM_WM_CLIENT_MACHINE, XCB_ATOM_STRING)) {
        if (firstString(machine->bytes) != hostName()) {
            return 0;
        }
    }
    const std::optional<std::uint32_t> pid =
        m_impl->firstLong(id, m_impl->netWmPid, XCB_ATOM_CARDINAL);
    return pid && *pid > 0 && *pid <= INT32_MAX ? static_cast<std::int64_t>(*pid) : 0;
}

} // namespace tarn

namespace tarn {

std::optional<MouseButtons> X11DesktopWindows::pointerButtons() {
    if (!m_impl->ready()) {
        return std::nullopt;
    }
    const Reply<xcb_query_pointer_reply_t> pointer(xcb_query_pointer_reply(
        m_impl->connection, xcb_query_pointer(m_impl->connection, m_impl->root), ErrorSink()));
    if (!pointer) {
        return std::nullopt;
    }
    // X numbers the buttons left, middle, right.
    const std::uint16_t mask = pointer->mask;
    return MouseButtons{(mask & XCB_BUTTON_MASK_1) != 0, (mask & XCB_BUTTON_MASK_2) != 0,
                        (mask & XCB_BUTTON_MASK_3) != 0};
}

} // namespace tarn
