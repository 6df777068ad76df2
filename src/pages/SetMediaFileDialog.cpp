/*
 * Edits one table row's file and change settings, and lets the user try the file before deciding.
 * The settings pass through a 12-byte scratch buffer: the constructor fills it from the
 * configuration, a binding moves it to and from the controls, and accept() copies it back. The
 * file text lives in the line edit until accept() hands it to the caller's string. Tries act on
 * the system at once, so the dialog remembers whether one changed the wallpaper, and reject() uses
 * that to put the first one back.
 */
#include "pages/SetMediaFileDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cstring>

#include "commands/DialogWindowLink.h"
#include "config/Configuration.h"
#include "pages/SystemMedia.h"
#include "shared/Limits.h"
#include "shared/TextCase.h"
#include "shared/UserInterface.h"
#include "ui/DialogHelp.h"
#include "ui/DialogSetup.h"
#include "ui/DialogUnits.h"
#include "ui/RecordBinding.h"

namespace tarn {

namespace {

// Byte offsets of three 32-bit words in edited_, which fill its 12 bytes exactly. The binding rows
// and the wordAt() and setWordAt() calls share them.
constexpr std::uint16_t kModeAt = 0;
constexpr std::uint16_t kIntervalAt = 4;
constexpr std::uint16_t kParentAt = 8;

// The control names are the object names the constructor gives the widgets; the two have to be
// changed together.
constexpr BindingRow kRows[] = {
    {.control = "howToChange",
     .kind = BindingKind::Choice,
     .record = BoundRecord::Edited,
     .offset = kModeAt},
    {.control = "interval",
     .kind = BindingKind::ChoiceText,
     .record = BoundRecord::Edited,
     .offset = kIntervalAt},
    {.control = "randomParent",
     .kind = BindingKind::Check,
     .record = BoundRecord::Edited,
     .offset = kParentAt},
};

// On a screen saver row "1" is not a plain interval: accept() stores it as 99999, the saver's
// start.
const char* const kIntervals[] = {"Startup", "1",  "2",   "5",   "10",  "15",  "20",  "30",  "45",
                                  "60",      "90", "120", "180", "240", "360", "480", "600", "720"};

// Copying the bytes avoids reading an int through a byte pointer, which alignment and aliasing
// rules forbid. `at` may be 8 at most, or the copy runs past the array.
std::int32_t wordAt(const std::array<std::uint8_t, 12>& bytes, std::size_t at) {
    std::uint32_t v = 0;
    std::memcpy(&v, bytes.data() + at, sizeof v); // little-endian like the records
    return static_cast<std::int32_t>(v);
}

void setWordAt(std::array<std::uint8_t, 12>& bytes, std::size_t at, std::int32_t value) {
    const auto v = static_cast<std::uint32_t>(value);
    std::memcpy(bytes.data() + at, &v, sizeof v);
}

QString pathText(const std::string& path) {
    return QString::fromLocal8Bit(path.data(), static_cast<qsizetype>(path.size()));
}

// The sound label stands after the switch so that the function returns a text on every path.
const char* labelOf(MediaKind kind) {
    switch (kind) {
    case MediaKind::Wallpaper:
        return "Enter wallpaper &file";
    case MediaKind::ScreenSaver:
        return "Enter screensaver &file";
    case MediaKind::Sound:
        break;
    }
    return "Enter sound &file";
}

QPushButton* button(const char* caption, const char* name, QWidget* parent) {
    auto* b = new QPushButton(QString::fromLatin1(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter could then press
    // Browse or Test instead of OK.
    b->setAutoDefault(false);
    return b;
}

} // namespace

// The configuration, media, interface and `file` are kept by reference and must outlive the
// dialog. opened_ is a copy of the text, so it still holds the first file after accept() has
// overwritten the caller's string.
SetMediaFileDialog::SetMediaFileDialog(Configuration& config, SystemMedia& media, UserInterface& ui,
                                       int row, std::string& file, QWidget* parent)
    : QDialog(parent), config_(config), media_(media), ui_(ui), row_(row),
      kind_(MediaRows::kindOf(row)), file_(file), opened_(file) {
    prepareDialog(this, QStringLiteral("Set media file"));
    const DialogUnits units(font());

    fileEdit_ = new QLineEdit(this);
    fileEdit_->setObjectName(QStringLiteral("file"));
    fileEdit_->setMaxLength(static_cast<int>(kMaxTextLength));
    fileEdit_->setMinimumWidth(units.x(200));
    // An empty path is shown as the "none" text, which editedFile() turns back into an empty
    // string.
    fileEdit_->setText(file.empty() ? QString::fromLatin1(SystemMedia::kNone) : pathText(file));
    auto* fileLabel = new QLabel(QString::fromLatin1(labelOf(kind_)), this);
    fileLabel->setObjectName(QStringLiteral("fileLabel"));
    fileLabel->setBuddy(fileEdit_);
    auto* choose = button("...", "browse", this);
    choose->setFixedWidth(units.x(16));
    auto* browseTest = button("&Browse and test", "browseAndTest", this);
    auto* testButton = button("&Test", "test", this);

    auto* how = new QComboBox(this);
    how->setObjectName(QStringLiteral("howToChange"));
    how->addItems(
        {QStringLiteral("No change"), QStringLiteral("Sequential"), QStringLiteral("Random")});
    auto* howLabel = new QLabel(QStringLiteral("&How to change"), this);
    howLabel->setBuddy(how);
    auto* interval = new QComboBox(this);
    interval->setObjectName(QStringLiteral("interval"));
    for (const char* entry : kIntervals) {
        interval->addItem(QString::fromLatin1(entry));
    }
    auto* intervalLabel = new QLabel(QStringLiteral("&Interval for change"), this);
    intervalLabel->setBuddy(interval);
    auto* parentBox = new QCheckBox(QStringLiteral("Random parent folder "), this);
    parentBox->setObjectName(QStringLiteral("randomParent"));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* help = buttons->addButton(QStringLiteral("Hel&p"), QDialogButtonBox::HelpRole);
    help->setObjectName(QStringLiteral("help"));

    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(fileEdit_, 1);
    fileRow->addWidget(choose);
    auto* tries = new QHBoxLayout;
    tries->addWidget(browseTest);
    tries->addWidget(testButton);
    tries->addStretch(1);
    auto* grid = new QGridLayout;
    grid->addWidget(howLabel, 0, 0);
    grid->addWidget(how, 0, 1);
    grid->addWidget(intervalLabel, 1, 0);
    grid->addWidget(interval, 1, 1);
    grid->setColumnStretch(2, 1);
    auto* layout = dialogLayout(this, units);
    layout->addWidget(fileLabel);
    layout->addLayout(fileRow);
    layout->addLayout(tries);
    layout->addLayout(grid);
    layout->addWidget(parentBox);
    layout->addWidget(buttons);
    // The window follows its layout's size hint and cannot be resized by the user, so hiding the
    // parent folder box below also makes it shorter.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The saver's "1" is its start; every kind opens 99999 on "1".
    const std::int32_t when = MediaRows::changeWhen(config_, row_);
    // The buffer has to be filled before binding_->load() below, which shows its contents in the
    // controls.
    setWordAt(edited_, kModeAt, MediaRows::changeMode(config_, row_));
    setWordAt(edited_, kIntervalAt, when == kSaverStartInterval ? 1 : when);
    const bool wallpaper = kind_ == MediaKind::Wallpaper;
    // The parent folder setting exists for the wallpaper only. Other kinds get 0 here, and
    // accept() does not store the word for them.
    setWordAt(edited_, kParentAt,
              wallpaper ? config_.wallpaper.get(WallpaperInfo::randomParentFolder) : 0);
    // The binding works on edited_ through a span, not on a copy. edited_ is declared before
    // binding_ and is therefore destroyed after it.
    binding_ =
        std::make_unique<RecordBinding>(this, config_, kRows, std::span<std::uint8_t>(edited_));
    binding_->load();
    parentBox->setVisible(wallpaper);
    parentBox->setEnabled(wallpaper);

    connect(choose, &QPushButton::clicked, this, &SetMediaFileDialog::browse);
    connect(browseTest, &QPushButton::clicked, this, &SetMediaFileDialog::browseAndTest);
    connect(testButton, &QPushButton::clicked, this, &SetMediaFileDialog::test);
    connect(buttons, &QDialogButtonBox::accepted, this, &SetMediaFileDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &SetMediaFileDialog::reject);
    connectHelp(this, help, [this] { ui_.showHelpTopic(kHelpTopic); });
    // Findable by its title while it is shown, as the utility finds the editor's dialogs.
    new DialogWindowLink(media_.platform(), this,
                         [](std::uint32_t, std::int64_t, std::int64_t) { return false; });
}

// Defined here, where RecordBinding is a complete type, as the unique_ptr needs that to delete it.
SetMediaFileDialog::~SetMediaFileDialog() = default;

// The "none" text counts in any letter case. What is returned is in the local 8-bit encoding, the
// same one pathText() decodes.
std::string SetMediaFileDialog::editedFile() const {
    const QByteArray bytes = fileEdit_->text().toLocal8Bit();
    std::string text(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    return equalsIgnoringCase(text, SystemMedia::kNone) ? std::string() : text;
}

std::optional<std::string> SetMediaFileDialog::chooseFile() {
    const std::string start = editedFile();
    return ui_.chooseOpenFile("Open", SystemMedia::fileFilters(kind_), start);
}

// Only replaces the text; the file is not tried, and without a choice the edit stays as it was.
void SetMediaFileDialog::browse() {
    if (const std::optional<std::string> chosen = chooseFile()) {
        fileEdit_->setText(pathText(*chosen));
    }
}

// The chooser calls back for files while it is open, and each one of the right kind is tried. The
// wallpaper is read beforehand, since the first try replaces it. That may differ from opened_:
// after an earlier Test, cancelling the chooser returns to the tested picture, while cancelling
// the dialog returns to the first one.
void SetMediaFileDialog::browseAndTest() {
    const bool wallpaper = kind_ == MediaKind::Wallpaper;
    const std::string before = wallpaper ? media_.getWallpaper() : std::string();
    bool wallpaperChanged = false;
    std::string lastTried;
    const std::optional<std::string> chosen = ui_.chooseOpenFileTrying(
        "Open", SystemMedia::fileFilters(kind_), editedFile(), [&](const std::string& file) {
            // Passing over a file of another kind while browsing is no mistake to be told of.
            if (!SystemMedia::isOfKind(kind_, file)) {
                return;
            }
            // Noted before the try and whatever its outcome, so a file that was refused is not
            // tried a second time after it is chosen.
            lastTried = file;
            if (media_.tryFile(kind_, file) && wallpaper) {
                wallpaperChanged = true;
            }
        });
    // Once set, the flag stays set: a later chooser that changes nothing must not make reject()
    // forget an earlier try.
    wallpaperTried_ = wallpaperTried_ || wallpaperChanged;
    if (!chosen) {
        // What was on the desktop when the chooser opened comes back.
        if (wallpaperChanged && !equalsIgnoringCase(media_.getWallpaper(), before)) {
            media_.restoreWallpaper(before);
        }
        return;
    }
    fileEdit_->setText(pathText(*chosen));
    // A file taken without being highlighted (typed into the chooser) has not been tried yet.
    if (*chosen != lastTried) {
        // test() takes its file from the edit, so the chosen path has to be in there first.
        test();
    }
}

// Only a wallpaper try that succeeded sets the flag, so for sounds and screen savers reject() has
// nothing to put back.
void SetMediaFileDialog::test() {
    const std::string file = editedFile();
    if (media_.tryFile(kind_, file) && kind_ == MediaKind::Wallpaper) {
        wallpaperTried_ = true;
    }
}

// Checks first and writes after: a refused file returns before binding_->write(), with the dialog
// still open and the configuration untouched. An empty file skips the check, as does the opening
// file in another letter case.
void SetMediaFileDialog::accept() {
    const std::string file = editedFile();
    // A file for the system is refused here, where it can be mended, as a Test refuses it; the
    // one the dialog opened with is not set again.
    if (!file.empty() && !equalsIgnoringCase(file, opened_)) {
        if (const std::optional<std::string> problem = media_.kindRefusal(kind_, file)) {
            ui_.showPathMessage(*problem, file);
            fileEdit_->setFocus();
            fileEdit_->selectAll();
            return;
        }
    }
    // Brings the controls' values into edited_; the words read below would otherwise be those the
    // dialog opened with.
    binding_->write();
    std::int32_t when = wordAt(edited_, kIntervalAt);
    // Undoes the constructor's mapping: 99999 was shown as 1 and goes back as 99999. For a
    // wallpaper or a sound, 1 is stored as 1.
    if (kind_ == MediaKind::ScreenSaver && when == 1) {
        when = kSaverStartInterval;
    }
    MediaRows::setChange(config_, row_, wordAt(edited_, kModeAt), when);
    if (kind_ == MediaKind::Wallpaper) {
        config_.wallpaper.set(WallpaperInfo::randomParentFolder, wordAt(edited_, kParentAt));
    }
    // Only the text is handed over here. The caller compares it with the file in use and gives it
    // to the system itself.
    file_ = file;
    QDialog::accept();
}

// Escape and the window's close button come here too, as in any QDialog. The configuration needs
// no undoing, because only accept() writes to it.
void SetMediaFileDialog::reject() {
    // Only a Test changes the wallpaper before OK: then the first one comes back.
    if (wallpaperTried_ && !equalsIgnoringCase(media_.getWallpaper(), opened_)) {
        media_.restoreWallpaper(opened_);
    }
    QDialog::reject();
}

} // namespace tarn
