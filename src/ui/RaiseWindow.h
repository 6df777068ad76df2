#pragma once

class QWidget;

namespace tarn {

// Brings the window to the front and activates it, and above it the topmost modal window of
// this program (a dialog open on it), which would otherwise stay hidden behind it and keep the
// window from taking any input.
void raiseWithTopmostModal(QWidget& window);

} // namespace tarn
