#pragma once

#include <functional>

class QPushButton;
class QWidget;

namespace tarn {

// The Help button opens the dialog's topic, and F1 anywhere in the dialog presses that button:
// while the button is hidden or disabled, F1 opens nothing either.
void connectHelp(QWidget* dialog, QPushButton* help, std::function<void()> openHelp);

} // namespace tarn
