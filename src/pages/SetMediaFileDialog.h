#pragma once

#include <QDialog>
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "pages/MediaRows.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace tarn {

struct Configuration;
class RecordBinding;
class SystemMedia;
class UserInterface;

// Set media file: the file of one row of the Media tab and how the utility changes it. The
// file can be chosen and tried at once; OK hands the file back to the caller and writes the
// change settings into the row's records, Cancel puts back a wallpaper a Test changed.
class SetMediaFileDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHelpTopic = 116;
    static constexpr int kSaverStartInterval = 99999; // the screen saver's entry "1"

    // `row`: the Media tab's row (its kind and its change settings); `file`: the caller's
    // file text, which OK overwrites.
    SetMediaFileDialog(Configuration& config, SystemMedia& media, UserInterface& ui, int row,
                       std::string& file, QWidget* parent = nullptr);
    ~SetMediaFileDialog() override;

    MediaKind kind() const { return kind_; }
    // The edit's file as the system spells it; "(none)" counts as empty.
    std::string editedFile() const;

    void accept() override;
    void reject() override;
    // "...": the chosen file replaces the edit's text.
    void browse();
    // "&Browse and test": each file of the kind highlighted in the chooser is tried at once;
    // the chosen one replaces the edit's text, and a cancelled chooser puts back the
    // wallpaper it found.
    void browseAndTest();
    // "&Test": tries the edit's file.
    void test();

private:
    std::optional<std::string> chooseFile();

    Configuration& config_;
    SystemMedia& media_;
    UserInterface& ui_;
    int row_;
    MediaKind kind_;
    std::string& file_;
    const std::string opened_; // the file text the dialog opened with
    bool wallpaperTried_ = false;
    // What the binding shows and stores: change mode, interval, random parent folder.
    std::array<std::uint8_t, 12> edited_{};
    std::unique_ptr<RecordBinding> binding_;
    QLineEdit* fileEdit_ = nullptr;
};

} // namespace tarn
