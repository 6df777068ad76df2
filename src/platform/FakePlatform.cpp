#include "platform/FakePlatform.h"

#include <algorithm>
#include <utility>

namespace tarn {

WindowHandle FakePlatform::addWindow(Window added) {
    if (added.handle == kNoWindow) {
        while (window(m_nextHandle) != nullptr) {
            ++m_nextHandle;
        }
        added.handle = m_nextHandle++;
    }
    windows.push_back(std::move(added));
    return windows.back().handle;
}

WindowHandle FakePlatform::addWindow(const std::string& windowClass, const std::string& title,
                                     const Rect& rect) {
    Window added;
    added.windowClass = windowClass;
    added.title = title;
    added.rect = rect;
    return addWindow(std::move(added));
}

FakePlatform::Window* FakePlatform::window(WindowHandle handle) {
    auto found = std::find_if(windows.begin(), windows.end(),
                              [handle](const Window& w) { return w.handle == handle; });
    return found == windows.end() ? nullptr : &*found;
}

std::optional<std::int64_t> FakePlatform::deliver(WindowHandle target, std::uint32_t message,
                                                  std::int64_t wParam, std::int64_t lParam) {
    auto found = m_handlers.find(target);
    if (found == m_handlers.end()) {
        return std::nullopt;
    }
    delivered.push_back({target, message, wParam, lParam});
    // A copy: the handler may unregister its own window.
    MessageHandler handler = found->second;
    return handler ? handler(message, wParam, lParam) : 0;
}

std::vector<WindowInfo> FakePlatform::topLevelWindows() {
    std::vector<WindowInfo> result;
    for (const Window& w : windows) {
        result.push_back({w.handle, w.windowClass, w.title, w.visible});
    }
    return result;
}

WindowHandle FakePlatform::findWindow(const std::string& windowClass,
                                      const std::optional<std::string>& title) {
    for (const Window& w : windows) {
        if (w.windowClass == windowClass && (!title || w.title == *title)) {
            return w.handle;
        }
    }
    return kNoWindow;
}

bool FakePlatform::bringToFront(WindowHandle target) {
    broughtToFront.push_back(target);
    return window(target) != nullptr;
}

std::optional<std::int64_t> FakePlatform::sendMessage(WindowHandle target, std::uint32_t message,
                                                      std::int64_t wParam, std::int64_t lParam) {
    sent.push_back({target, message, wParam, lParam});
    if (isOurs(target)) {
        return deliver(target, message, wParam, lParam);
    }
    const Window* w = window(target);
    return w == nullptr ? std::nullopt : w->reply;
}

bool FakePlatform::postMessage(WindowHandle target, std::uint32_t message, std::int64_t wParam,
                               std::int64_t lParam) {
    posted.push_back({target, message, wParam, lParam});
    if (isOurs(target)) {
        m_queue.push_back({target, message, wParam, lParam});
        return true;
    }
    return window(target) != nullptr;
}

std::optional<Rect> FakePlatform::windowRect(WindowHandle target) {
    const Window* w = window(target);
    return w == nullptr ? std::nullopt : std::optional<Rect>(w->rect);
}

WindowHandle FakePlatform::registerWindow(const std::string& windowClass, const std::string& title,
                                          const Rect& rect, MessageHandler handler) {
    Window ours;
    ours.windowClass = windowClass;
    ours.title = title;
    ours.rect = rect;
    ours.moduleFileName = program;
    WindowHandle handle = addWindow(std::move(ours));
    m_handlers[handle] = std::move(handler);
    return handle;
}

void FakePlatform::updateWindow(WindowHandle target, const std::string& title, const Rect& rect) {
    if (Window* w = window(target); w != nullptr && isOurs(target)) {
        w->title = title;
        w->rect = rect;
    }
}

void FakePlatform::unregisterWindow(WindowHandle target) {
    if (!isOurs(target)) {
        return;
    }
    m_handlers.erase(target);
    std::erase_if(windows, [target](const Window& w) { return w.handle == target; });
    std::erase_if(m_queue, [target](const Message& m) { return m.window == target; });
}

void FakePlatform::processIncoming(int /*timeoutMs*/) {
    // Handlers may post again; those wait for the next call, as they would on a real queue.
    std::vector<Message> queue;
    queue.swap(m_queue);
    for (const Message& m : queue) {
        deliver(m.window, m.message, m.wParam, m.lParam);
    }
}

MouseButtons FakePlatform::mouseButtons() {
    ++mouseButtonReads;
    return buttons;
}

void FakePlatform::disableHotKeys(bool disable) {
    libraryCalls.push_back({"DisableHotKeys", disable ? 1 : 0, 0});
}

std::string FakePlatform::moduleFileNameOfWindow(WindowHandle target) {
    libraryCalls.push_back({"GetAModuleFileName", static_cast<std::int64_t>(target), 0});
    const Window* w = window(target);
    return w == nullptr ? std::string() : w->moduleFileName;
}

void FakePlatform::trayMonitor(WindowHandle notify, WindowHandle owner) {
    libraryCalls.push_back(
        {"TrayMonitor", static_cast<std::int64_t>(notify), static_cast<std::int64_t>(owner)});
}

WindowHandle FakePlatform::trayMonitorWindow() {
    libraryCalls.push_back({"GetTrayMonitorHwnd", 0, 0});
    return trayMonitorResult;
}

} // namespace tarn
