#pragma once

#include <memory>
#include <string>

#include "platform/DesktopWindowSource.h"

namespace tarn {

// The windows of an X server, through xcb. The list comes from the window manager's list in
// stacking order (_NET_CLIENT_LIST_STACKING, checked through _NET_SUPPORTING_WM_CHECK so that
// a list a departed window manager left behind is not taken). Without one, the mapped
// top-level children of the root stand in (each one's client window when a manager without
// that list framed it), so that a bare X server still lists what it shows. Captions are
// _NET_WM_NAME, else WM_NAME; the class is WM_CLASS's class part; the rectangle is the frame's
// where the manager tells its extents.
class X11DesktopWindows final : public DesktopWindowSource {
public:
    // Connects to the display (empty: $DISPLAY); nullptr when no X server answers.
    static std::unique_ptr<X11DesktopWindows> connect(const std::string& display = {});
    ~X11DesktopWindows() override;
    X11DesktopWindows(const X11DesktopWindows&) = delete;
    X11DesktopWindows& operator=(const X11DesktopWindows&) = delete;

    std::vector<Window> windows() override;
    std::optional<Window> describe(std::uint32_t id) override;
    std::optional<std::uint32_t> topLevelOf(std::uint32_t id) override;
    std::int64_t processOf(std::uint32_t id) override;

    // The mouse buttons held down at this moment, as the server tells them (a pointer query),
    // so that they are known before any event has reached the program; nothing when the
    // server does not answer.
    std::optional<MouseButtons> pointerButtons();

private:
    struct Impl;
    explicit X11DesktopWindows(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m_impl;
};

} // namespace tarn
