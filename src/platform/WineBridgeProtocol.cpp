#include "platform/WineBridgeProtocol.h"

#include <charconv>

namespace tarn::wine {

namespace {

std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t at = 0;
    while (at < line.size()) {
        const std::size_t end = std::min(line.find(' ', at), line.size());
        if (end > at) {
            out.push_back(line.substr(at, end - at));
        }
        at = end + 1;
    }
    return out;
}

std::optional<std::uint64_t> unsignedNumber(std::string_view word) {
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size()) {
        return std::nullopt;
    }
    return value;
}

} // namespace

std::string hex(std::string_view bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out.empty() ? "." : out; // an empty text is a word too
}

std::optional<std::string> unhex(std::string_view text) {
    if (text == ".") {
        return std::string();
    }
    if (text.empty() || text.size() % 2 != 0) {
        return std::nullopt;
    }
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') {
            return c - '0';
        }
        if (c >= 'a' && c <= 'f') {
            return c - 'a' + 10;
        }
        return -1;
    };
    std::string out;
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int hi = digit(text[i]);
        const int lo = digit(text[i + 1]);
        if (hi < 0 || lo < 0) {
            return std::nullopt;
        }
        out += static_cast<char>(hi * 16 + lo);
    }
    return out;
}

std::optional<std::int64_t> number(std::string_view word) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size() || word.empty()) {
        return std::nullopt;
    }
    return value;
}

std::string findRequest(const std::string& windowClass, const std::optional<std::string>& title) {
    return "find " + hex(windowClass) + " " + (title ? hex(*title) : std::string("-"));
}

std::string windowRequest(const char* verb, WindowHandle window) {
    return std::string(verb) + " " + std::to_string(window);
}

std::string messageRequest(const char* verb, WindowHandle window, std::uint32_t message,
                           std::int64_t wParam, std::int64_t lParam) {
    return std::string(verb) + " " + std::to_string(window) + " " + std::to_string(message) + " " +
           std::to_string(wParam) + " " + std::to_string(lParam);
}

std::string flagRequest(const char* verb, bool flag) {
    return std::string(verb) + (flag ? " 1" : " 0");
}

Request parseRequest(std::string_view line) {
    const std::vector<std::string_view> w = words(line);
    Request r;
    if (w.empty()) {
        return r;
    }
    using K = Request::Kind;
    const std::string_view verb = w[0];
    auto handle = [&](std::size_t i) -> std::optional<WindowHandle> {
        return i < w.size() ? unsignedNumber(w[i]) : std::nullopt;
    };
    if (verb == "quit" && w.size() == 1) {
        r.kind = K::Quit;
    } else if (verb == "list" && w.size() == 1) {
        r.kind = K::List;
    } else if (verb == "traywindow" && w.size() == 1) {
        r.kind = K::TrayWindow;
    } else if (verb == "find" && w.size() == 3) {
        std::optional<std::string> cls = unhex(w[1]);
        std::optional<std::string> title = w[2] == "-" ? std::optional<std::string>() : unhex(w[2]);
        if (cls && (w[2] == "-" || title)) {
            r.kind = K::Find;
            r.text = *cls;
            r.title = title;
        }
    } else if ((verb == "send" || verb == "post") && w.size() == 5) {
        const std::optional<WindowHandle> window = handle(1);
        const std::optional<std::uint64_t> message = unsignedNumber(w[2]);
        const std::optional<std::int64_t> wp = number(w[3]);
        const std::optional<std::int64_t> lp = number(w[4]);
        if (window && message && *message <= UINT32_MAX && wp && lp) {
            r.kind = verb == "send" ? K::Send : K::Post;
            r.window = *window;
            r.message = static_cast<std::uint32_t>(*message);
            r.wParam = *wp;
            r.lParam = *lp;
        }
    } else if ((verb == "rect" || verb == "module" || verb == "describe") && w.size() == 2) {
        if (const std::optional<WindowHandle> window = handle(1)) {
            r.kind = verb == "rect" ? K::Rect : verb == "module" ? K::Module : K::Describe;
            r.window = *window;
        }
    } else if ((verb == "hotkeys" || verb == "tray") && w.size() == 2 &&
               (w[1] == "0" || w[1] == "1")) {
        r.kind = verb == "hotkeys" ? K::HotKeys : K::Tray;
        r.wParam = w[1] == "1" ? 1 : 0;
    }
    return r;
}

std::string replyNone() {
    return "= -";
}

std::string replyNumber(std::int64_t value) {
    return "= " + std::to_string(value);
}

std::string replyHandle(WindowHandle value) {
    return "= " + std::to_string(value);
}

std::string replyText(const std::string& text) {
    return "= " + hex(text);
}

std::string replyRect(const Rect& rect) {
    return "= " + std::to_string(rect.left) + " " + std::to_string(rect.top) + " " +
           std::to_string(rect.right) + " " + std::to_string(rect.bottom);
}

std::string replyWindows(const std::vector<WindowInfo>& windows) {
    std::string line = "=";
    for (const WindowInfo& w : windows) {
        line += " " + std::to_string(w.handle) + ":" + hex(w.windowClass) + ":" + hex(w.title) +
                ":" + (w.visible ? "1" : "0");
    }
    return line;
}

std::string replyDescription(const DesktopWindow& w) {
    return "= " + hex(w.windowClass) + " " + hex(w.caption) + " " + (w.visible ? "1 " : "0 ") +
           std::to_string(w.rect.left) + " " + std::to_string(w.rect.top) + " " +
           std::to_string(w.rect.right) + " " + std::to_string(w.rect.bottom);
}

std::optional<DesktopWindow> parseDescription(const std::vector<std::string>& words) {
    if (words.size() != 7 || (words[2] != "0" && words[2] != "1")) {
        return std::nullopt;
    }
    std::optional<std::string> cls = unhex(words[0]);
    std::optional<std::string> caption = unhex(words[1]);
    int edges[4];
    for (int i = 0; i < 4; ++i) {
        const std::optional<std::int64_t> n = number(words[3 + i]);
        if (!n || *n < INT32_MIN || *n > INT32_MAX) {
            return std::nullopt;
        }
        edges[i] = static_cast<int>(*n);
    }
    if (!cls || !caption) {
        return std::nullopt;
    }
    DesktopWindow w;
    w.windowClass = *cls;
    w.caption = *caption;
    w.visible = words[2] == "1";
    w.rect = Rect{edges[0], edges[1], edges[2], edges[3]};
    return w;
}

bool isReply(std::string_view line) {
    return line == "=" || line.substr(0, 2) == "= ";
}

std::optional<std::vector<std::string>> replyWords(std::string_view line) {
    if (!isReply(line)) {
        return std::nullopt;
    }
    std::vector<std::string> out;
    for (std::string_view w : words(line.substr(1))) {
        out.emplace_back(w);
    }
    if (out.size() == 1 && out[0] == "-") {
        return std::nullopt;
    }
    return out;
}

std::optional<std::vector<WindowInfo>> parseWindows(const std::vector<std::string>& words) {
    std::vector<WindowInfo> out;
    for (const std::string& word : words) {
        const std::size_t a = word.find(':');
        const std::size_t b = a == std::string::npos ? a : word.find(':', a + 1);
        const std::size_t c = b == std::string::npos ? b : word.find(':', b + 1);
        if (c == std::string::npos) {
            return std::nullopt;
        }
        const std::optional<std::uint64_t> handle =
            unsignedNumber(std::string_view(word).substr(0, a));
        std::optional<std::string> cls = unhex(std::string_view(word).substr(a + 1, b - a - 1));
        std::optional<std::string> title = unhex(std::string_view(word).substr(b + 1, c - b - 1));
        const std::string_view visible = std::string_view(word).substr(c + 1);
        if (!handle || *handle == 0 || !cls || !title || (visible != "0" && visible != "1")) {
            return std::nullopt;
        }
        out.push_back({*handle, *cls, *title, visible == "1"});
    }
    return out;
}

std::string eventLine(std::uint32_t message, std::int64_t wParam, std::int64_t lParam) {
    return "! " + std::to_string(message) + " " + std::to_string(wParam) + " " +
           std::to_string(lParam);
}

std::optional<Event> parseEvent(std::string_view line) {
    const std::vector<std::string_view> w = words(line);
    if (w.size() != 4 || w[0] != "!") {
        return std::nullopt;
    }
    const std::optional<std::uint64_t> message = unsignedNumber(w[1]);
    const std::optional<std::int64_t> wp = number(w[2]);
    const std::optional<std::int64_t> lp = number(w[3]);
    if (!message || *message > UINT32_MAX || !wp || !lp) {
        return std::nullopt;
    }
    return Event{static_cast<std::uint32_t>(*message), *wp, *lp};
}

} // namespace tarn::wine
