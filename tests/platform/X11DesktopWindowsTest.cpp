// The X server's windows, on an Xvfb of the test's own: the test makes real windows and plays
// the window manager's part where it needs one.

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "commands/WindowPicker.h"
#include "platform/PosixPlatform.h"
#include "platform/X11DesktopWindows.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"
#include "support/XvfbSuite.h"

namespace tarn {
namespace {

using Window = DesktopWindowSource::Window;

// Two connections meet at one Xvfb: the test makes and changes windows on its own, and the source
// under test looks at them through another. Each change is therefore followed by sync before the
// source is asked.
class X11DesktopWindowsTest : public test::XvfbSuite<X11DesktopWindowsTest> {
protected:
    void SetUp() override {
        XvfbSuite::SetUp();
        // A skip in the base class returns from that SetUp alone, so without this check the code
        // would go on to use a server that may not be there.
        if (IsSkipped()) {
            return;
        }
        connection = xcb_connect(server()->display().c_str(), nullptr);
        ASSERT_EQ(xcb_connection_has_error(connection), 0);
        root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
        // What an earlier test played of a window manager is gone.
        for (const char* name : {"_NET_SUPPORTING_WM_CHECK", "_NET_CLIENT_LIST_STACKING"}) {
            // Windows go with the connection that made them, but the root window belongs to the
            // server, and properties set on it stay until they are deleted.
            xcb_delete_property(connection, root, atom(name));
        }
        sync();
        source = X11DesktopWindows::connect(server()->display());
        ASSERT_TRUE(source);
    }

    void TearDown() override {
        source.reset();
        // Still null when SetUp returned before connecting, as TearDown runs after a skip too. A
        // connection that failed is not null and has to be released all the same.
        if (connection != nullptr) {
            xcb_disconnect(connection); // its windows go with it
        }
    }

    // Waits until the server has carried out what was sent: a flush only sends, and the
    // source asks on a connection of its own, which the server may serve first.
    void sync() {
        // The server handles the requests of one connection in order, so a reply to this one means
        // that those before it are done. The focus itself is of no interest, and the reply is the
        // caller's to free.
        std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    }

    // The 0 asks the server to create the name if it does not know it yet. Without a reply the
    // result is XCB_ATOM_NONE, and freeing a null pointer does nothing.
    xcb_atom_t atom(const char* name) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            connection,
            xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
            nullptr);
        const xcb_atom_t a = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
        std::free(reply);
        return a;
    }

    // The length comes from the string object, so NUL bytes inside the text are sent too, which
    // WM_CLASS needs.
    void setText(xcb_window_t w, xcb_atom_t property, xcb_atom_t type, const std::string& bytes) {
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, w, property, type, 8,
                            static_cast<std::uint32_t>(bytes.size()), bytes.data());
    }
    void setLongs(xcb_window_t w, xcb_atom_t property, xcb_atom_t type,
                  const std::vector<std::uint32_t>& values) {
        // With format 32 the length counts values and not bytes.
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, w, property, type, 32,
                            static_cast<std::uint32_t>(values.size()), values.data());
    }

    // The defaults describe an ordinary shown window directly under the root, so a test names only
    // what differs.
    struct Options {
        std::string wmName{};  // WM_NAME, Latin-1
        std::string netName{}; // _NET_WM_NAME, UTF-8
        std::string wmClass{}; // instance and class, each ended by a NUL
        bool map = true;
        // Marks a window that window managers leave alone, as menus are.
        bool overrideRedirect = false;
        xcb_window_t parent = XCB_WINDOW_NONE;
    };

    // The position is relative to the parent, and the border is 0 wide, so the rectangles expected
    // in the tests follow from x, y, width and height alone. Texts are set before the window is
    // mapped, and the final sync lets the source see the finished window.
    xcb_window_t makeWindow(int x, int y, int width, int height, const Options& o) {
        const xcb_window_t w = xcb_generate_id(connection);
        const std::uint32_t values[] = {o.overrideRedirect ? 1u : 0u};
        xcb_create_window(
            connection, XCB_COPY_FROM_PARENT, w, o.parent != XCB_WINDOW_NONE ? o.parent : root,
            static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
            static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(height), 0,
            XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, XCB_CW_OVERRIDE_REDIRECT, values);
        if (!o.wmName.empty()) {
            setText(w, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, o.wmName);
        }
        if (!o.netName.empty()) {
            setText(w, atom("_NET_WM_NAME"), atom("UTF8_STRING"), o.netName);
        }
        if (!o.wmClass.empty()) {
            setText(w, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, o.wmClass);
        }
        if (o.map) {
            xcb_map_window(connection, w);
        }
        sync();
        return w;
    }

    // Without a sibling named, "above" puts the window on top of all its siblings.
    void raise(xcb_window_t w) {
        const std::uint32_t above[] = {XCB_STACK_MODE_ABOVE};
        xcb_configure_window(connection, w, XCB_CONFIG_WINDOW_STACK_MODE, above);
        sync();
    }

    // Plays a window manager that keeps the list of its clients, bottom first.
    void playWindowManager(const std::vector<xcb_window_t>& bottomUp) {
        // A running window manager is recognised by a window that the root names and that names
        // itself in the same property. It is not mapped, so it cannot appear among the shown
        // windows.
        const xcb_window_t check = makeWindow(0, 0, 1, 1, {.map = false});
        setLongs(root, atom("_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW, {check});
        setLongs(check, atom("_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW, {check});
        setLongs(root, atom("_NET_CLIENT_LIST_STACKING"), XCB_ATOM_WINDOW,
                 std::vector<std::uint32_t>(bottomUp.begin(), bottomUp.end()));
        // Window managers put WM_STATE on the windows they manage, so the played one does too.
        for (xcb_window_t w : bottomUp) {
            setLongs(w, atom("WM_STATE"), atom("WM_STATE"), {1, 0});
        }
        sync();
        // Kept so that a test can destroy it and so play a window manager that has gone.
        checkWindow = check;
    }

    xcb_connection_t* connection = nullptr;
    xcb_window_t root = XCB_WINDOW_NONE;
    xcb_window_t checkWindow = XCB_WINDOW_NONE;
    std::unique_ptr<X11DesktopWindows> source;
};

// Comparing captions first checks number and order in one step and makes it safe to index the list
// afterwards.
std::vector<std::string> captions(const std::vector<Window>& windows) {
    std::vector<std::string> result;
    for (const Window& w : windows) {
        result.push_back(w.caption);
    }
    return result;
}

// The windows are made in the order editor, terminal, clock, each on top of the last, and then the
// editor is raised. From the top that gives editor, clock, terminal, which is the order expected.
// The unmapped window and the menu must be left out.
TEST_F(X11DesktopWindowsTest, WithoutAWindowManagerTheShownTopLevelWindowsInStackingOrder) {
    // The caption comes out in Latin-1: the two bytes C3 A9 become E9, and the three bytes of the
    // next sign, which Latin-1 lacks, become one question mark. The length 14 is given because a
    // plain literal would end at the first NUL.
    const xcb_window_t editor = makeWindow(100, 50, 300, 200,
                                           {.netName = "Caf\xC3\xA9 \xE2\x98\x95 notes",
                                            .wmClass = std::string("editor\0Editor\0", 14)});
    const xcb_window_t terminal =
        makeWindow(10, 20, 640, 480,
                   {.wmName = "Terminal \xE9t\xE9", .wmClass = std::string("xterm\0XTerm\0", 12)});
    // This WM_CLASS has an instance and no class, and the instance is then taken as the class.
    const xcb_window_t clock =
        makeWindow(900, 0, 120, 40, {.wmName = "Clock", .wmClass = std::string("oclock\0", 7)});
    makeWindow(0, 0, 50, 50, {.wmName = "Not mapped", .map = false});
    makeWindow(5, 5, 80, 80, {.wmName = "A menu", .overrideRedirect = true});
    raise(editor);

    const std::vector<Window> windows = source->windows();
    ASSERT_EQ(captions(windows),
              (std::vector<std::string>{"Caf\xE9 ? notes", "Clock", "Terminal \xE9t\xE9"}));
    // The rectangle holds edges and not sizes: 100 + 300 gives the right edge 400, and 50 + 200
    // the bottom edge 250.
    EXPECT_EQ(windows[0], (Window{editor, "Caf\xE9 ? notes", "Editor", {100, 50, 400, 250}, true}));
    EXPECT_EQ(windows[1], (Window{clock, "Clock", "oclock", {900, 0, 1020, 40}, true}));
    EXPECT_EQ(windows[2],
              (Window{terminal, "Terminal \xE9t\xE9", "XTerm", {10, 20, 650, 500}, true}));
}

TEST_F(X11DesktopWindowsTest, AWindowManagersListIsTakenInItsOrderWithTheFrames) {
    const xcb_window_t first = makeWindow(40, 60, 200, 100, {.wmName = "First"});
    const xcb_window_t second = makeWindow(300, 60, 200, 100, {.wmName = "Second"});
    makeWindow(600, 60, 100, 100, {.wmName = "Not managed"});
    // Left, right, top and bottom: a title bar of 20 pixels and thin borders.
    setLongs(second, atom("_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL, {2, 3, 20, 4});
    // The list runs from the bottom up, so First is on top, although the server itself has Second
    // above it. The result must follow the list and leave out the window that is not in it.
    playWindowManager({second, first});

    std::vector<Window> windows = source->windows();
    ASSERT_EQ(captions(windows), (std::vector<std::string>{"First", "Second"}));
    EXPECT_EQ(windows[0].rect, (Rect{40, 60, 240, 160}));
    // The frame is added to the window's own 300, 60, 500, 160: 300 - 2 = 298, 60 - 20 = 40, 500 +
    // 3 = 503 and 160 + 4 = 164.
    EXPECT_EQ(windows[1].rect, (Rect{298, 40, 503, 164}));

    // A list that a window manager left when it went is not believed.
    xcb_destroy_window(connection, checkWindow);
    sync();
    windows = source->windows();
    // The list is still on the root, but the window that vouched for it is gone. The server's own
    // order counts again, with the window made last on top.
    EXPECT_EQ(captions(windows), (std::vector<std::string>{"Not managed", "Second", "First"}));
}

TEST_F(X11DesktopWindowsTest, ChildWindowsLeadToTheirTopLevelWindowAndProcessesToTheirProgram) {
    const xcb_window_t top = makeWindow(10, 10, 400, 300, {.wmName = "Owner"});
    const xcb_window_t child = makeWindow(5, 5, 20, 20, {.parent = top});
    const xcb_window_t grandChild = makeWindow(1, 1, 5, 5, {.parent = child});
    EXPECT_EQ(source->topLevelOf(grandChild), top);
    EXPECT_EQ(source->topLevelOf(top), top);
    // Positions add up along the parents: 10 + 5 + 1 = 16, and the size of 5 gives 21.
    EXPECT_EQ(source->describe(grandChild)->rect, (Rect{16, 16, 21, 21}));

    // One byte less than the buffer is offered, so the name ends in a NUL even if it is cut short.
    char host[256] = {};
    ASSERT_EQ(::gethostname(host, sizeof host - 1), 0);
    setLongs(top, atom("_NET_WM_PID"), XCB_ATOM_CARDINAL, {static_cast<std::uint32_t>(::getpid())});
    setText(top, XCB_ATOM_WM_CLIENT_MACHINE, XCB_ATOM_STRING, host);
    const xcb_window_t remote = makeWindow(0, 0, 10, 10, {.wmName = "Remote"});
    setLongs(remote, atom("_NET_WM_PID"), XCB_ATOM_CARDINAL,
             {static_cast<std::uint32_t>(::getpid())});
    setText(remote, XCB_ATOM_WM_CLIENT_MACHINE, XCB_ATOM_STRING, "elsewhere.example");
    sync();
    EXPECT_EQ(source->processOf(top), ::getpid());
    EXPECT_EQ(source->processOf(remote), 0) << "a number of another machine's process";
    // The child has no process number of its own, and the one on its top-level window is not used
    // for it.
    EXPECT_EQ(source->processOf(child), 0);

    // Destroying a window destroys the windows inside it, so the grandchild is gone too and both
    // questions must answer nullopt.
    xcb_destroy_window(connection, child);
    sync();
    EXPECT_EQ(source->describe(grandChild), std::nullopt);
    EXPECT_EQ(source->topLevelOf(grandChild), std::nullopt);
}

TEST_F(X11DesktopWindowsTest, ThePickerListsThemThroughThePlatform) {
    test::TempDir dir;
    PosixPlatformOptions options;
    options.runtimeFolder = dir.file("runtime");
    PosixPlatform platform(options);
    EXPECT_TRUE(platform.desktopWindows().empty()) << "no source, no desktop windows";
    platform.setDesktopWindowSource(X11DesktopWindows::connect(server()->display()));

    const xcb_window_t mail = makeWindow(0, 0, 500, 400, {.wmName = "Mail"});
    // Stands for the program's own dialog. Its handle goes to the picker, and it must not be
    // offered in the menu, and neither must the toolbar window made next.
    const xcb_window_t dialog = makeWindow(50, 50, 200, 100, {.wmName = "Edit list item"});
    makeWindow(0, 0, 100, 30,
               {.wmName = "Main", .wmClass = std::string("x\0TarnwickToolbar\0", 18)});
    const xcb_window_t viewer = makeWindow(20, 700, 300, 60, {.wmName = "Viewer"});
    setLongs(viewer, atom("_NET_WM_PID"), XCB_ATOM_CARDINAL,
             {static_cast<std::uint32_t>(::getpid())});
    const xcb_window_t button = makeWindow(3, 4, 10, 10, {.parent = viewer});
    // Puts Mail on top. Viewer was made after the dialog and the toolbar, so it follows, and the
    // menu keeps that order.
    raise(mail);

    const WindowHandle dialogHandle = platform.desktopWindowOfNativeId(dialog);
    const WindowPicker::Menu menu =
        WindowPicker::activeWindowMenu(platform.desktopWindows(), dialogHandle);
    ASSERT_EQ(menu.windows.size(), 2u);
    EXPECT_EQ(menu.menu.items[0].text, "Mail");
    EXPECT_EQ(menu.menu.items[1].text, "Viewer");
    EXPECT_EQ(menu.windows[0].rect, (Rect{0, 0, 500, 400}));
    EXPECT_EQ(menu.windows[1].rect, (Rect{20, 700, 320, 760}));

    const WindowHandle buttonHandle = platform.desktopWindowOfNativeId(button);
    // The handle must be the very one the menu holds, although this time the window was reached
    // from a child.
    EXPECT_EQ(platform.topLevelWindowOf(buttonHandle), menu.windows[1].handle);
    // Relative to the root: 20 + 3 = 23 and 700 + 4 = 704, each plus 10 for the other edge.
    EXPECT_EQ(platform.describeWindow(buttonHandle)->rect, (Rect{23, 704, 33, 714}));
    // Viewer carries this test's process number, so its program is the test itself. Mail carries
    // none, and its program is empty.
    EXPECT_EQ(platform.programOfWindow(menu.windows[1].handle), platform.programPath());
    EXPECT_EQ(platform.programOfWindow(menu.windows[0].handle), "");
    (void)mail;
}

} // namespace
} // namespace tarn

namespace tarn {
namespace {

// What the server says of the pointer, asked at once: no event needs to have come first.
TEST_F(X11DesktopWindowsTest, TheButtonsHeldAreAskedOfTheServer) {
    const char* xdotool = "/usr/bin/xdotool";
    if (::access(xdotool, X_OK) != 0) {
        GTEST_SKIP() << "needs xdotool";
    }
    ::setenv("DISPLAY", server()->display().c_str(), 1);
    // The tool is a process of its own and finds the server through DISPLAY. Waiting for its exit
    // and then for a sync comes before the question to the source.
    const auto run = [&](const char* what, const char* button) {
        test::ChildProcess tool(xdotool, {what, button});
        EXPECT_EQ(tool.waitExit(), 0) << what << " " << button;
        sync();
    };
    struct Case {
        const char* button;
        MouseButtons held;
    };
    for (const Case c : {Case{"1", {true, false, false}}, Case{"2", {false, true, false}},
                         Case{"3", {false, false, true}}}) {
        SCOPED_TRACE(c.button);
        run("mousedown", c.button);
        const std::optional<MouseButtons> held = source->pointerButtons();
        // Released before the assertions, because a fatal one would leave the test with the button
        // still held on the server.
        run("mouseup", c.button);
        ASSERT_TRUE(held);
        EXPECT_EQ(held->left, c.held.left);
        EXPECT_EQ(held->middle, c.held.middle);
        EXPECT_EQ(held->right, c.held.right);
    }
    const std::optional<MouseButtons> none = source->pointerButtons();
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->left || none->middle || none->right);
}

} // namespace
} // namespace tarn
