// The stand-in of the utility's library "tarn.dll", for the Win32 stand-in of the utility and
// the tests of the Win32 backend. Like the real library, it is loaded into the caller's process
// and reaches the utility through its main window: each call travels as one of the messages of
// platform/LibraryMessages.h to the first window of class "TarnwickMain", whose stand-in logs
// it and plays the tray icon watch.

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <cstring>

#include "platform/LibraryMessages.h"
#include "platform/Platform.h"

namespace {

HWND mainWindow() {
    return ::FindWindowA(tarn::kMainWindowClass, nullptr);
}

} // namespace

extern "C" {

__declspec(dllexport) int WINAPI DisableHotKeys(int disable) {
    HWND main = mainWindow();
    return main != nullptr &&
           ::PostMessageA(main, tarn::msg::kLibraryDisableHotKeys, disable != 0 ? 1 : 0, 0) != 0;
}

__declspec(dllexport) int WINAPI TrayMonitor(HWND notify, HWND owner) {
    HWND main = mainWindow();
    DWORD_PTR result = 0;
    return main != nullptr &&
           ::SendMessageTimeoutA(main, tarn::msg::kLibraryTrayMonitor,
                                 reinterpret_cast<WPARAM>(notify), reinterpret_cast<LPARAM>(owner),
                                 SMTO_ABORTIFHUNG, 5000, &result) != 0;
}

__declspec(dllexport) HWND WINAPI GetTrayMonitorHwnd() {
    HWND main = mainWindow();
    DWORD_PTR result = 0;
    if (main == nullptr || ::SendMessageTimeoutA(main, tarn::msg::kLibraryTrayMonitorWindow, 0, 0,
                                                 SMTO_ABORTIFHUNG, 5000, &result) == 0) {
        return nullptr;
    }
    return reinterpret_cast<HWND>(result);
}

// Fills the caller's 264-byte buffer with the program of the window's process, or leaves it
// empty.
__declspec(dllexport) int WINAPI GetAModuleFileName(HWND window, LPSTR buffer) {
    constexpr DWORD kBuffer = 264;
    buffer[0] = '\0';
    DWORD pid = 0;
    if (window == nullptr || ::GetWindowThreadProcessId(window, &pid) == 0) {
        return 0;
    }
    HANDLE process = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
    if (process == nullptr) {
        return 0;
    }
    DWORD size = kBuffer;
    const BOOL ok = ::QueryFullProcessImageNameA(process, 0, buffer, &size);
    ::CloseHandle(process);
    if (!ok) {
        buffer[0] = '\0';
    }
    return ok != 0;
}

} // extern "C"
