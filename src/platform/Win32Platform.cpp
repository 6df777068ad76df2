#include "platform/Win32Platform.h"

#include "platform/UtilityWindow.h"
#include "platform/Win32ShellLink.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <map>
#include <vector>

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <mmsystem.h>
#include <shellapi.h>
#include <shlobj.h>

namespace tarn {

namespace {

constexpr int kDefaultSendTimeoutMs = 30000;
constexpr int kMaxSendTimeoutMs = 3600 * 1000;
// What the library's GetAModuleFileName fills: a path and its NUL.
constexpr std::size_t kModuleNameBuffer = 264;

int sendTimeoutFromEnvironment() {
    const char* text = std::getenv("TARNWICK_SEND_TIMEOUT_MS");
    if (text == nullptr) {
        return kDefaultSendTimeoutMs;
    }
    int value = 0;
    const char* end = text + std::char_traits<char>::length(text);
    const auto [stop, error] = std::from_chars(text, end, value);
    if (error != std::errc() || stop != end || value <= 0 || value > kMaxSendTimeoutMs) {
        return kDefaultSendTimeoutMs;
    }
    return value;
}

HWND toHwnd(WindowHandle handle) {
    return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(handle));
}

WindowHandle fromHwnd(HWND hwnd) {
    return static_cast<WindowHandle>(reinterpret_cast<std::uintptr_t>(hwnd));
}

std::string windowText(HWND hwnd) {
    char buffer[1024];
    const int n = ::GetWindowTextA(hwnd, buffer, sizeof buffer);
    return std::string(buffer, n > 0 ? static_cast<std::size_t>(n) : 0);
}

std::string windowClassName(HWND hwnd) {
    char buffer[257];
    const int n = ::GetClassNameA(hwnd, buffer, sizeof buffer);
    return std::string(buffer, n > 0 ? static_cast<std::size_t>(n) : 0);
}

// Seconds since 1970 from a file time (100 ns ticks since 1601).
std::int64_t unixSeconds(const FILETIME& time) {
    const std::uint64_t ticks =
        (static_cast<std::uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
    constexpr std::uint64_t kTicksTo1970 = 116444736000000000ULL;
    if (ticks < kTicksTo1970) {
        return 0;
    }
    return static_cast<std::int64_t>((ticks - kTicksTo1970) / 10000000ULL);
}

std::string programOfProcess(DWORD pid) {
    HANDLE process = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
    if (process == nullptr) {
        return {};
    }
    char buffer[MAX_PATH * 4];
    DWORD size = sizeof buffer;
    std::string path;
    if (::QueryFullProcessImageNameA(process, 0, buffer, &size) != 0) {
        path.assign(buffer, size);
    }
    ::CloseHandle(process);
    return path;
}

std::string folderOf(const std::string& path) {
    const std::size_t cut = path.find_last_of("\\/");
    return cut == std::string::npos ? std::string() : path.substr(0, cut);
}

bool isRegularFileAttributes(DWORD attributes) {
    return attributes != INVALID_FILE_ATTRIBUTES &&
           (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) == 0;
}

// The messages another process may send one of our windows; the rest are the window system's.
bool isLinkMessage(UINT message) {
    return message >= WM_USER || message == WM_COMMAND || message == WM_CLOSE ||
           message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
}

LRESULT CALLBACK linkWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        ::SetWindowLongPtrA(hwnd, GWLP_USERDATA,
                            reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* handler =
        reinterpret_cast<Platform::MessageHandler*>(::GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    if (handler != nullptr && *handler && isLinkMessage(message)) {
        return static_cast<LRESULT>((*handler)(message, static_cast<std::int64_t>(wParam),
                                               static_cast<std::int64_t>(lParam)));
    }
    return ::DefWindowProcA(hwnd, message, wParam, lParam);
}

// The utility's library: its four functions, as it exports them by name.
struct UtilityLibrary {
    using DisableHotKeysFn = int(WINAPI*)(int);
    using TrayMonitorFn = int(WINAPI*)(HWND, HWND);
    using GetTrayMonitorHwndFn = HWND(WINAPI*)();
    using GetAModuleFileNameFn = int(WINAPI*)(HWND, LPSTR);

    HMODULE module = nullptr;
    std::string path;
    DisableHotKeysFn disableHotKeys = nullptr;
    TrayMonitorFn trayMonitor = nullptr;
    GetTrayMonitorHwndFn getTrayMonitorHwnd = nullptr;
    GetAModuleFileNameFn getAModuleFileName = nullptr;
};

template <typename Fn> Fn function(HMODULE module, const char* name) {
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(::GetProcAddress(module, name)));
}

} // namespace

struct Win32Platform::Impl {
    explicit Impl(Win32PlatformOptions o)
        : options(std::move(o)),
          sendTimeoutMs(options.sendTimeoutMs.value_or(sendTimeoutFromEnvironment())) {
        if (sendTimeoutMs <= 0 || sendTimeoutMs > kMaxSendTimeoutMs) {
            sendTimeoutMs = kDefaultSendTimeoutMs;
        }
    }

    Win32PlatformOptions options;
    int sendTimeoutMs;
    std::map<HWND, std::unique_ptr<MessageHandler>> windows;
    std::vector<std::string> registeredClasses;
    std::map<std::string, UtilityLibrary> libraries; // by path, loaded until the end
    bool comStarted = false;
    // The title of the main window of the utility that uses the edited file (setUtilityTitle).
    std::string utilityTitle;
    // Kept for the interface's sake: a send here waits inside SendMessageTimeoutA, which hands
    // our own windows their messages meanwhile, so there is nothing to call while it waits.
    ReplyWait replyWait;

    // The library beside the program of the main window of the utility the calls address (the
    // one that uses the edited file first, else any). Loaded by its full path only, never
    // through the search path, so no other "tarn.dll" is ever taken.
    UtilityLibrary* library(Platform& self) {
        HWND main = toHwnd(findUtilityWindow(self, utilityTitle));
        if (main == nullptr) {
            return nullptr;
        }
        DWORD pid = 0;
        ::GetWindowThreadProcessId(main, &pid);
        const std::string folder = folderOf(programOfProcess(pid));
        if (folder.empty()) {
            return nullptr;
        }
        const std::string path = folder + "\\" + kLibraryName;
        if (auto it = libraries.find(path); it != libraries.end()) {
            return &it->second;
        }
        if (!isRegularFileAttributes(::GetFileAttributesA(path.c_str()))) {
            return nullptr;
        }
        HMODULE module = ::LoadLibraryExA(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
        if (module == nullptr) {
            return nullptr;
        }
        UtilityLibrary lib;
        lib.module = module;
        lib.path = path;
        lib.disableHotKeys = function<UtilityLibrary::DisableHotKeysFn>(module, "DisableHotKeys");
        lib.trayMonitor = function<UtilityLibrary::TrayMonitorFn>(module, "TrayMonitor");
        lib.getTrayMonitorHwnd =
            function<UtilityLibrary::GetTrayMonitorHwndFn>(module, "GetTrayMonitorHwnd");
        lib.getAModuleFileName =
            function<UtilityLibrary::GetAModuleFileNameFn>(module, "GetAModuleFileName");
        return &libraries.emplace(path, lib).first->second;
    }

    bool registerClass(const std::string& name) {
        if (std::find(registeredClasses.begin(), registeredClasses.end(), name) !=
            registeredClasses.end()) {
            return true;
        }
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = linkWindowProc;
        wc.hInstance = ::GetModuleHandleA(nullptr);
        wc.lpszClassName = name.c_str();
        if (::RegisterClassExA(&wc) == 0 && ::GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
            return false;
        }
        registeredClasses.push_back(name);
        return true;
    }
};

Win32Platform::Win32Platform() : Win32Platform(Win32PlatformOptions{}) {}

Win32Platform::Win32Platform(Win32PlatformOptions options)
    : m_impl(std::make_unique<Impl>(std::move(options))) {
    // The shell's folders and icons need the object services on this thread.
    const HRESULT hr = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    m_impl->comStarted = SUCCEEDED(hr);
}

Win32Platform::~Win32Platform() {
    for (auto& [hwnd, handler] : m_impl->windows) {
        ::DestroyWindow(hwnd);
    }
    for (const std::string& name : m_impl->registeredClasses) {
        ::UnregisterClassA(name.c_str(), ::GetModuleHandleA(nullptr));
    }
    for (auto& [path, lib] : m_impl->libraries) {
        ::FreeLibrary(lib.module);
    }
    if (m_impl->comStarted) {
        ::CoUninitialize();
    }
}

int Win32Platform::sendTimeoutMs() const {
    return m_impl->sendTimeoutMs;
}

std::string Win32Platform::libraryPath() {
    const UtilityLibrary* lib = m_impl->library(*this);
    return lib == nullptr ? std::string() : lib->path;
}

std::vector<WindowInfo> Win32Platform::topLevelWindows() {
    std::vector<WindowInfo> result;
    ::EnumWindows(
        [](HWND hwnd, LPARAM param) -> BOOL {
            auto* out = reinterpret_cast<std::vector<WindowInfo>*>(param);
            WindowInfo info;
            info.handle = fromHwnd(hwnd);
            info.windowClass = windowClassName(hwnd);
            info.title = windowText(hwnd);
            info.visible = ::IsWindowVisible(hwnd) != 0;
            out->push_back(std::move(info));
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&result));
    return result;
}

WindowHandle Win32Platform::findWindow(const std::string& windowClass,
                                       const std::optional<std::string>& title) {
    return fromHwnd(::FindWindowA(windowClass.c_str(), title ? title->c_str() : nullptr));
}

bool Win32Platform::bringToFront(WindowHandle window) {
    HWND hwnd = toHwnd(window);
    if (window == kNoWindow || !::IsWindow(hwnd)) {
        return false;
    }
    // A window that does not answer is not waited for longer than this.
    DWORD_PTR ignored = 0;
    const UINT waitMs = static_cast<UINT>(std::min(kBringToFrontTimeoutMs, m_impl->sendTimeoutMs));
    if (::SendMessageTimeoutA(hwnd, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, waitMs, &ignored) == 0) {
        return false;
    }
    HWND popup = ::GetLastActivePopup(hwnd);
    if (popup == nullptr) {
        popup = hwnd;
    }
    if (::IsIconic(popup)) {
        ::ShowWindow(popup, SW_RESTORE);
    }
    ::SetForegroundWindow(popup);
    return true;
}

std::optional<std::int64_t> Win32Platform::sendMessage(WindowHandle window, std::uint32_t message,
                                                       std::int64_t wParam, std::int64_t lParam) {
    HWND hwnd = toHwnd(window);
    if (window == kNoWindow || !::IsWindow(hwnd)) {
        return std::nullopt;
    }
    DWORD_PTR result = 0;
    if (::SendMessageTimeoutA(hwnd, message, static_cast<WPARAM>(wParam),
                              static_cast<LPARAM>(lParam), SMTO_NORMAL | SMTO_ABORTIFHUNG,
                              static_cast<UINT>(m_impl->sendTimeoutMs), &result) == 0) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(static_cast<LRESULT>(result));
}

bool Win32Platform::postMessage(WindowHandle window, std::uint32_t message, std::int64_t wParam,
                                std::int64_t lParam) {
    if (window == kNoWindow) {
        return false;
    }
    return ::PostMessageA(toHwnd(window), message, static_cast<WPARAM>(wParam),
                          static_cast<LPARAM>(lParam)) != 0;
}

std::optional<Rect> Win32Platform::windowRect(WindowHandle window) {
    RECT r{};
    if (window == kNoWindow || ::GetWindowRect(toHwnd(window), &r) == 0) {
        return std::nullopt;
    }
    return Rect{r.left, r.top, r.right, r.bottom};
}

ScreenMetrics Win32Platform::screenMetrics() {
    ScreenMetrics m;
    m.screenWidth = ::GetSystemMetrics(SM_CXSCREEN);
    m.screenHeight = ::GetSystemMetrics(SM_CYSCREEN);
    m.iconWidth = ::GetSystemMetrics(SM_CXICON);
    return m;
}

WindowHandle Win32Platform::registerWindow(const std::string& windowClass, const std::string& title,
                                           const Rect& rect, MessageHandler handler) {
    if (!m_impl->registerClass(windowClass)) {
        return kNoWindow;
    }
    auto owned = std::make_unique<MessageHandler>(std::move(handler));
    HWND hwnd = ::CreateWindowExA(0, windowClass.c_str(), title.c_str(), WS_POPUP, rect.left,
                                  rect.top, rect.right - rect.left, rect.bottom - rect.top, nullptr,
                                  nullptr, ::GetModuleHandleA(nullptr), owned.get());
    if (hwnd == nullptr) {
        return kNoWindow;
    }
    m_impl->windows.emplace(hwnd, std::move(owned));
    return fromHwnd(hwnd);
}

void Win32Platform::updateWindow(WindowHandle window, const std::string& title, const Rect& rect) {
    HWND hwnd = toHwnd(window);
    if (m_impl->windows.count(hwnd) == 0) {
        return;
    }
    ::SetWindowTextA(hwnd, title.c_str());
    ::SetWindowPos(hwnd, nullptr, rect.left, rect.top, rect.right - rect.left,
                   rect.bottom - rect.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Platform::unregisterWindow(WindowHandle window) {
    HWND hwnd = toHwnd(window);
    auto it = m_impl->windows.find(hwnd);
    if (it == m_impl->windows.end()) {
        return;
    }
    ::SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
    ::DestroyWindow(hwnd);
    m_impl->windows.erase(it);
}

void Win32Platform::processIncoming(int timeoutMs) {
    MSG message;
    if (::PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE) == 0) {
        // Messages sent from other threads are handled while waiting here too.
        const DWORD wait = timeoutMs < 0 ? INFINITE : static_cast<DWORD>(timeoutMs);
        ::MsgWaitForMultipleObjectsEx(0, nullptr, wait, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    }
    while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE) != 0) {
        ::TranslateMessage(&message);
        ::DispatchMessageA(&message);
    }
}

MouseButtons Win32Platform::mouseButtons() {
    const bool swapped = ::GetSystemMetrics(SM_SWAPBUTTON) != 0;
    auto down = [](int key) { return (::GetAsyncKeyState(key) & 0x8000) != 0; };
    MouseButtons b;
    b.left = down(swapped ? VK_RBUTTON : VK_LBUTTON);
    b.right = down(swapped ? VK_LBUTTON : VK_RBUTTON);
    b.middle = down(VK_MBUTTON);
    return b;
}

void Win32Platform::disableHotKeys(bool disable) {
    if (UtilityLibrary* lib = m_impl->library(*this); lib != nullptr && lib->disableHotKeys) {
        lib->disableHotKeys(disable ? 1 : 0);
    }
}

std::string Win32Platform::moduleFileNameOfWindow(WindowHandle window) {
    if (window == kNoWindow) {
        return {};
    }
    UtilityLibrary* lib = m_impl->library(*this);
    if (lib == nullptr || !lib->getAModuleFileName) {
        return {};
    }
    char buffer[kModuleNameBuffer] = {};
    lib->getAModuleFileName(toHwnd(window), buffer);
    buffer[kModuleNameBuffer - 1] = '\0'; // whatever the library did, the text ends here
    return std::string(buffer);
}

void Win32Platform::trayMonitor(WindowHandle notify, WindowHandle owner) {
    if (UtilityLibrary* lib = m_impl->library(*this); lib != nullptr && lib->trayMonitor) {
        lib->trayMonitor(toHwnd(notify), toHwnd(owner));
    }
}

WindowHandle Win32Platform::trayMonitorWindow() {
    if (UtilityLibrary* lib = m_impl->library(*this); lib != nullptr && lib->getTrayMonitorHwnd) {
        return fromHwnd(lib->getTrayMonitorHwnd());
    }
    return kNoWindow;
}

std::vector<DesktopWindow> Win32Platform::windowsOfSameProcess(WindowHandle window,
                                                               const std::string& windowClass) {
    struct Look {
        DWORD pid = 0;
        const std::string* windowClass = nullptr;
        std::vector<DesktopWindow> found;
    } look;
    HWND owner = toHwnd(window);
    if (window == kNoWindow || !::IsWindow(owner)) {
        return {};
    }
    ::GetWindowThreadProcessId(owner, &look.pid);
    look.windowClass = &windowClass;
    ::EnumWindows(
        [](HWND hwnd, LPARAM param) -> BOOL {
            auto* l = reinterpret_cast<Look*>(param);
            DWORD pid = 0;
            ::GetWindowThreadProcessId(hwnd, &pid);
            if (pid != l->pid || windowClassName(hwnd) != *l->windowClass) {
                return TRUE;
            }
            DesktopWindow w;
            w.handle = fromHwnd(hwnd);
            w.caption = windowText(hwnd);
            w.windowClass = *l->windowClass;
            RECT r{};
            ::GetWindowRect(hwnd, &r);
            w.rect = Rect{r.left, r.top, r.right, r.bottom};
            w.visible = ::IsWindowVisible(hwnd) != 0;
            l->found.push_back(std::move(w));
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&look));
    return look.found;
}

void Win32Platform::setReplyWait(ReplyWait wait) {
    m_impl->replyWait = std::move(wait);
}

void Win32Platform::setUtilityTitle(const std::string& mainWindowTitle) {
    m_impl->utilityTitle = mainWindowTitle;
}

std::vector<DesktopWindow> Win32Platform::desktopWindows() {
    std::vector<DesktopWindow> result;
    // EnumWindows goes from the top of the stacking order down.
    ::EnumWindows(
        [](HWND hwnd, LPARAM param) -> BOOL {
            if (!::IsWindowVisible(hwnd) ||
                (::GetWindowLongPtrA(hwnd, GWL_EXSTYLE) & WS_EX_TOOLWINDOW) != 0) {
                return TRUE;
            }
            auto* out = reinterpret_cast<std::vector<DesktopWindow>*>(param);
            DesktopWindow w;
            w.handle = fromHwnd(hwnd);
            w.caption = windowText(hwnd);
            w.windowClass = windowClassName(hwnd);
            RECT r{};
            ::GetWindowRect(hwnd, &r);
            w.rect = Rect{r.left, r.top, r.right, r.bottom};
            w.visible = true;
            out->push_back(std::move(w));
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&result));
    return result;
}

WindowHandle Win32Platform::desktopWindowOfNativeId(std::uint64_t nativeId) {
    return ::IsWindow(toHwnd(nativeId)) ? nativeId : kNoWindow;
}

std::optional<DesktopWindow> Win32Platform::describeWindow(WindowHandle window) {
    HWND hwnd = toHwnd(window);
    if (window == kNoWindow || !::IsWindow(hwnd)) {
        return std::nullopt;
    }
    DesktopWindow w;
    w.handle = window;
    w.caption = windowText(hwnd);
    w.windowClass = windowClassName(hwnd);
    RECT r{};
    ::GetWindowRect(hwnd, &r);
    w.rect = Rect{r.left, r.top, r.right, r.bottom};
    w.visible = ::IsWindowVisible(hwnd) != 0;
    return w;
}

WindowHandle Win32Platform::topLevelWindowOf(WindowHandle window) {
    HWND hwnd = toHwnd(window);
    if (window == kNoWindow || !::IsWindow(hwnd)) {
        return kNoWindow;
    }
    return fromHwnd(::GetAncestor(hwnd, GA_ROOT));
}

std::string Win32Platform::programOfWindow(WindowHandle window) {
    HWND hwnd = toHwnd(window);
    if (window == kNoWindow || !::IsWindow(hwnd)) {
        return {};
    }
    DWORD pid = 0;
    ::GetWindowThreadProcessId(hwnd, &pid);
    return pid == 0 ? std::string() : programOfProcess(pid);
}

std::string Win32Platform::programPath() {
    std::string buffer(MAX_PATH, '\0');
    for (;;) {
        const DWORD n =
            ::GetModuleFileNameA(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (n == 0) {
            return {};
        }
        if (n < buffer.size()) {
            buffer.resize(n);
            return buffer;
        }
        buffer.resize(buffer.size() * 2);
    }
}

std::optional<std::vector<FolderEntry>> Win32Platform::listFolder(const std::string& folder) {
    std::string pattern = folder;
    if (!pattern.empty() && pattern.back() != '\\' && pattern.back() != '/') {
        pattern += '\\';
    }
    pattern += '*';
    WIN32_FIND_DATAA data;
    HANDLE find = ::FindFirstFileA(pattern.c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) {
        // An empty folder still holds "." and ".."; only one that cannot be read fails here.
        return std::nullopt;
    }
    std::vector<FolderEntry> entries;
    do {
        const std::string name = data.cFileName;
        if (name == "." || name == "..") {
            continue;
        }
        const DWORD a = data.dwFileAttributes;
        if ((a & FILE_ATTRIBUTE_DEVICE) != 0) {
            continue;
        }
        FolderEntry e;
        e.name = name;
        if ((a & FILE_ATTRIBUTE_DIRECTORY) != 0) {
            // A junction or a link to a folder must not be walked into.
            e.kind = (a & FILE_ATTRIBUTE_REPARSE_POINT) != 0 ? FolderEntry::Kind::LinkToFolder
                                                             : FolderEntry::Kind::Folder;
        } else {
            e.kind = FolderEntry::Kind::File;
        }
        e.lastWriteTime = unixSeconds(data.ftLastWriteTime);
        e.lastAccessTime = unixSeconds(data.ftLastAccessTime);
        entries.push_back(std::move(e));
    } while (::FindNextFileA(find, &data) != 0);
    ::FindClose(find);
    return entries;
}

FileKind Win32Platform::fileKind(const std::string& path) {
    const DWORD a = ::GetFileAttributesA(path.c_str());
    if (a == INVALID_FILE_ATTRIBUTES) {
        return FileKind::Missing;
    }
    return (a & FILE_ATTRIBUTE_DIRECTORY) != 0 ? FileKind::Folder : FileKind::File;
}

std::optional<std::string> Win32Platform::readFile(const std::string& path, std::size_t maxBytes) {
    HANDLE file = ::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return std::nullopt;
    }
    std::optional<std::string> result;
    LARGE_INTEGER size{};
    if (::GetFileType(file) == FILE_TYPE_DISK && ::GetFileSizeEx(file, &size) != 0 &&
        size.QuadPart >= 0 && static_cast<std::uint64_t>(size.QuadPart) <= maxBytes) {
        std::string data(static_cast<std::size_t>(size.QuadPart), '\0');
        std::size_t got = 0;
        bool ok = true;
        while (got < data.size()) {
            DWORD n = 0;
            const DWORD want =
                static_cast<DWORD>(std::min<std::size_t>(data.size() - got, 1 << 20));
            if (::ReadFile(file, data.data() + got, want, &n, nullptr) == 0) {
                ok = false;
                break;
            }
            if (n == 0) {
                break;
            }
            got += n;
        }
        if (ok) {
            data.resize(got);
            result = std::move(data);
        }
    }
    ::CloseHandle(file);
    return result;
}

std::int64_t Win32Platform::currentTime() {
    FILETIME now{};
    ::GetSystemTimeAsFileTime(&now);
    return unixSeconds(now);
}

CalendarTime Win32Platform::localTime() {
    SYSTEMTIME st{};
    ::GetLocalTime(&st);
    CalendarTime t;
    t.year = st.wYear;
    t.month = st.wMonth;
    t.day = st.wDay;
    t.hour = st.wHour;
    t.minute = st.wMinute;
    t.second = st.wSecond;
    t.millisecond = st.wMilliseconds;
    return t;
}

std::vector<std::string> Win32Platform::specialFolders(SpecialFolder which) {
    int csidl = CSIDL_DESKTOPDIRECTORY;
    switch (which) {
    case SpecialFolder::Recent:
        csidl = CSIDL_RECENT;
        break;
    case SpecialFolder::Desktop:
        csidl = CSIDL_DESKTOPDIRECTORY;
        break;
    case SpecialFolder::StartMenu:
        csidl = CSIDL_STARTMENU;
        break;
    case SpecialFolder::Programs:
        csidl = CSIDL_PROGRAMS;
        break;
    case SpecialFolder::Personal:
        csidl = CSIDL_PERSONAL;
        break;
    case SpecialFolder::AllDesktop:
        csidl = CSIDL_COMMON_DESKTOPDIRECTORY;
        break;
    case SpecialFolder::AllStartMenu:
        csidl = CSIDL_COMMON_STARTMENU;
        break;
    case SpecialFolder::AllPrograms:
        csidl = CSIDL_COMMON_PROGRAMS;
        break;
    }
    char buffer[MAX_PATH] = {};
    if (::SHGetFolderPathA(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, buffer) != S_OK) {
        return {};
    }
    std::string folder(buffer);
    while (folder.size() > 3 && (folder.back() == '\\' || folder.back() == '/')) {
        folder.pop_back();
    }
    if (folder.empty()) {
        return {};
    }
    return {folder};
}

std::optional<ShellShortcut> Win32Platform::shellShortcut(const std::string& path, bool mayAsk) {
    return Win32ShellLink::read(path, mayAsk);
}

bool Win32Platform::onRemovableDrive(const std::string& path) {
    if (path.size() < 2 || path[1] != ':') {
        return false;
    }
    const char letter = static_cast<char>(path[0] & ~0x20);
    if (letter < 'A' || letter > 'Z') {
        return false;
    }
    if (letter == 'A' || letter == 'B') {
        return true; // floppy drives: asking even their type may spin them up
    }
    const char root[] = {letter, ':', '\\', '\0'};
    return ::GetDriveTypeA(root) == DRIVE_REMOVABLE;
}

std::optional<std::string> Win32Platform::resolveBareName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") {
        return std::nullopt;
    }
    if (name.find_first_of("\\/:") != std::string::npos || fileKind(name) == FileKind::Folder) {
        return name;
    }
    char buffer[MAX_PATH];
    const DWORD n = ::SearchPathA(nullptr, name.c_str(), ".exe", MAX_PATH, buffer, nullptr);
    if (n == 0 || n >= MAX_PATH) {
        return std::nullopt;
    }
    return std::string(buffer, n);
}

int Win32Platform::iconCount(const std::string& path) {
    if (!isRegularFileAttributes(::GetFileAttributesA(path.c_str()))) {
        return 0;
    }
    const UINT n = ::ExtractIconExA(path.c_str(), -1, nullptr, nullptr, 0);
    return n == UINT_MAX ? 0 : static_cast<int>(n);
}

std::optional<ShellIcon> Win32Platform::shellIcon(const std::string& path, bool small) {
    SHFILEINFOA info{};
    const UINT flags =
        SHGFI_SYSICONINDEX | SHGFI_ATTRIBUTES | (small ? SHGFI_SMALLICON : SHGFI_LARGEICON);
    if (::SHGetFileInfoA(path.c_str(), 0, &info, sizeof info, flags) == 0) {
        return std::nullopt;
    }
    ShellIcon icon;
    icon.icon = IconSource::shellIcon(path, fileKind(path) == FileKind::Folder, small);
    icon.imageIndex = info.iIcon;
    return icon;
}

std::optional<std::string> Win32Platform::programForDocument(const std::string& path) {
    char buffer[MAX_PATH] = {};
    const auto result =
        reinterpret_cast<std::intptr_t>(::FindExecutableA(path.c_str(), nullptr, buffer));
    if (result <= 32 || buffer[0] == '\0') {
        return std::nullopt;
    }
    return std::string(buffer);
}

std::optional<std::string> Win32Platform::readMediaValue(MediaValues where, const std::string& key,
                                                         const std::string& name) {
    if (where == MediaValues::SystemIni) {
        if (name.empty()) {
            return std::nullopt;
        }
        // A value of one control character cannot be written there, so it marks a missing one.
        const char* missing = "\x01";
        std::string buffer(512, '\0');
        for (;;) {
            const DWORD n = ::GetPrivateProfileStringA(
                key.c_str(), name.c_str(), missing, buffer.data(),
                static_cast<DWORD>(buffer.size()), m_impl->options.systemIni.c_str());
            if (n + 1 < buffer.size()) {
                buffer.resize(n);
                break;
            }
            buffer.resize(buffer.size() * 2);
        }
        if (buffer == missing) {
            return std::nullopt;
        }
        return buffer;
    }
    HKEY handle = nullptr;
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, KEY_QUERY_VALUE, &handle) !=
        ERROR_SUCCESS) {
        return std::nullopt;
    }
    const char* valueName = name.empty() ? nullptr : name.c_str();
    std::optional<std::string> result;
    DWORD type = 0;
    DWORD size = 0;
    if (::RegQueryValueExA(handle, valueName, nullptr, &type, nullptr, &size) == ERROR_SUCCESS &&
        (type == REG_SZ || type == REG_EXPAND_SZ)) {
        std::string data(size, '\0');
        if (::RegQueryValueExA(handle, valueName, nullptr, &type,
                               reinterpret_cast<BYTE*>(data.data()), &size) == ERROR_SUCCESS) {
            data.resize(std::min<std::size_t>(size, data.size()));
            // Stored strings end in a NUL, unless a program wrote them without one.
            while (!data.empty() && data.back() == '\0') {
                data.pop_back();
            }
            result = std::move(data);
        }
    }
    ::RegCloseKey(handle);
    return result;
}

bool Win32Platform::writeMediaValue(MediaValues where, const std::string& key,
                                    const std::string& name, const std::string& value) {
    if (where == MediaValues::SystemIni) {
        return !name.empty() &&
               ::WritePrivateProfileStringA(key.c_str(), name.c_str(), value.c_str(),
                                            m_impl->options.systemIni.c_str()) != 0;
    }
    HKEY handle = nullptr;
    if (::RegCreateKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                          KEY_SET_VALUE, nullptr, &handle, nullptr) != ERROR_SUCCESS) {
        return false;
    }
    const LONG rc = ::RegSetValueExA(handle, name.empty() ? nullptr : name.c_str(), 0, REG_SZ,
                                     reinterpret_cast<const BYTE*>(value.c_str()),
                                     static_cast<DWORD>(value.size() + 1));
    ::RegCloseKey(handle);
    return rc == ERROR_SUCCESS;
}

bool Win32Platform::setDesktopWallpaper(const std::string& file, WallpaperFlags flags) {
    UINT update = 0;
    if (flags.updateProfile) {
        update |= SPIF_UPDATEINIFILE;
    }
    if (flags.broadcast) {
        update |= SPIF_SENDWININICHANGE;
    }
    std::string name = file;
    return ::SystemParametersInfoA(SPI_SETDESKWALLPAPER, 0, name.data(), update) != 0;
}

Platform::JpegConversion Win32Platform::convertJpegToBitmap(const std::string& jpeg,
                                                            const std::string& bitmap) {
    // The converter comes with the utility; like its library it is loaded by full path only.
    const UtilityLibrary* lib = m_impl->library(*this);
    if (lib == nullptr) {
        return JpegConversion::Unavailable;
    }
    const std::string path = folderOf(lib->path) + "\\" + jpegConverterName();
    if (!isRegularFileAttributes(::GetFileAttributesA(path.c_str()))) {
        return JpegConversion::Unavailable;
    }
    HMODULE module = ::LoadLibraryExA(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (module == nullptr) {
        return JpegConversion::Unavailable;
    }
    using ConvertFn = int(WINAPI*)(LPCSTR, LPCSTR, LPCSTR);
    const auto convert = function<ConvertFn>(module, "ConvertBMP");
    JpegConversion result = JpegConversion::Unavailable;
    if (convert != nullptr) {
        char temp[MAX_PATH + 1] = {};
        const DWORD n = ::GetTempPathA(MAX_PATH, temp); // ends in a backslash
        result = n > 0 && n < MAX_PATH && convert(jpeg.c_str(), bitmap.c_str(), temp) != 0
                     ? JpegConversion::Converted
                     : JpegConversion::Failed;
    }
    ::FreeLibrary(module);
    return result;
}

bool Win32Platform::isRegularFile(const std::string& path) {
    return isRegularFileAttributes(::GetFileAttributesA(path.c_str()));
}

std::optional<std::string> Win32Platform::shortPathName(const std::string& path) {
    if (::GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES) {
        return std::nullopt;
    }
    const DWORD need = ::GetShortPathNameA(path.c_str(), nullptr, 0);
    if (need == 0) {
        return path; // the file system keeps no short names
    }
    std::string buffer(need, '\0');
    const DWORD n = ::GetShortPathNameA(path.c_str(), buffer.data(), need);
    if (n == 0 || n >= need) {
        return path;
    }
    buffer.resize(n);
    return buffer;
}

bool Win32Platform::startScreenSaver() {
    if (::SystemParametersInfoA(SPI_SETSCREENSAVEACTIVE, TRUE, nullptr, SPIF_SENDWININICHANGE) ==
        0) {
        return false;
    }
    HWND target = ::GetForegroundWindow();
    if (target == nullptr) {
        target = ::GetDesktopWindow();
    }
    return ::PostMessageA(target, WM_SYSCOMMAND, SC_SCREENSAVE, 0) != 0;
}

bool Win32Platform::playSound(const std::string& file) {
    return ::PlaySoundA(file.c_str(), nullptr, SND_FILENAME | SND_ASYNC | SND_NODEFAULT) != 0;
}

void Win32Platform::beep() {
    ::MessageBeep(MB_OK);
}

} // namespace tarn
