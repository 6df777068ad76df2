#pragma once

#include <functional>

class QPushButton;
class QWidget;

namespace tarn {

// The Help button and F1 both open the dialog's topic: F1 anywhere in the dialog asks the same
// as the button.
void connectHelp(QWidget* dialog, QPushButton* help, std::function<void()> openHelp);

} // namespace tarn
