#pragma once

#include <QDialog>

#include <cstdint>
#include <memory>

#include "config/LogFont.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace tarn {

class NumberField;
class RecordBinding;
class UserInterface;
struct Configuration;

// "Tool tip setup for all bars and menus": the tool tip settings in GlobalSettings. Works on
// copies of the colours and the font; OK writes everything, Cancel nothing.
class ToolTipSetupDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* kTitle = "Tool tip setup for all bars and menus";
    // Bits of the tool tip flags.
    static constexpr std::uint32_t kOwnTextColour = 1;
    static constexpr std::uint32_t kOwnBackground = 2;
    static constexpr std::uint32_t kOwnFont = 4;
    static constexpr int kMaxDelay = 5000;

    ToolTipSetupDialog(Configuration& config, UserInterface& ui, QWidget* parent = nullptr);
    ~ToolTipSetupDialog() override;

    QLineEdit* splitField() const { return split_; }

    void accept() override;

private:
    void updateSetButtons();

    Configuration& config_;
    UserInterface& ui_;
    std::unique_ptr<RecordBinding> binding_;
    std::uint32_t background_;
    std::uint32_t text_;
    LogFont font_;
    QCheckBox* ownBackground_;
    QPushButton* setBackground_;
    QCheckBox* ownText_;
    QPushButton* setText_;
    QCheckBox* ownFont_;
    QPushButton* setFont_;
    QLineEdit* split_;
};

} // namespace tarn
