#include "pages/DeskSettingsDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "config/Configuration.h"
#include "pages/DesktopTableModel.h"
#include "shared/TextCase.h"
#include "shared/UserInterface.h"
#include "ui/AnsiText.h"
#include "ui/CodePageFilter.h"
#include "ui/DialogSetup.h"
#include "ui/DialogUnits.h"
#include "ui/RecordBinding.h"

namespace tarn {

namespace {

constexpr std::uint16_t kMaxText = 263;

constexpr BindingRow kRows[] = {
    {.control = "name",
     .kind = BindingKind::Text,
     .record = BoundRecord::EditedText,
     .offset = 0,
     .maxLength = VirtualDesktop::kMaxNameLength},
    {.control = "initialList",
     .kind = BindingKind::Text,
     .record = BoundRecord::EditedText,
     .offset = 1,
     .maxLength = kMaxText},
    {.control = "wallpaper",
     .kind = BindingKind::Text,
     .record = BoundRecord::EditedText,
     .offset = 2,
     .maxLength = kMaxText},
};

} // namespace

DeskSettingsDialog::DeskSettingsDialog(Configuration& config, int row, UserInterface& ui,
                                       QWidget* parent)
    : QDialog(parent), config_(config), row_(row), ui_(ui) {
    prepareDialog(this, QStringLiteral("Desk %1 Settings").arg(row + 1));
    const DialogUnits units(font());

    auto* name = new QLineEdit(this);
    name->setObjectName(QStringLiteral("name"));
    auto* list = new QComboBox(this);
    list->setObjectName(QStringLiteral("initialList"));
    makeTypedTextCombo(list);
    for (const CommandList& l : config_.lists) {
        list->addItem(fromAnsi(l.listName()));
    }
    wallpaper_ = new QLineEdit(this);
    wallpaper_->setObjectName(QStringLiteral("wallpaper"));
    wallpaper_->setMinimumWidth(units.x(160));
    auto* browse = new QPushButton(QStringLiteral("..."), this);
    browse->setObjectName(QStringLiteral("browse"));
    browse->setAutoDefault(false);
    browse->setFixedWidth(units.x(16));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);

    auto* grid = new QGridLayout;
    auto* nameLabel = new QLabel(QStringLiteral("Name:"), this);
    nameLabel->setBuddy(name);
    grid->addWidget(nameLabel, 0, 0);
    grid->addWidget(name, 0, 1, 1, 2);
    auto* listLabel = new QLabel(QStringLiteral("Initial list:"), this);
    listLabel->setBuddy(list);
    grid->addWidget(listLabel, 1, 0);
    grid->addWidget(list, 1, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Wallpaper"), this), 2, 0);
    grid->addWidget(wallpaper_, 2, 1);
    grid->addWidget(browse, 2, 2);
    auto* layout = dialogLayout(this, units);
    layout->addLayout(grid);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    VirtualDesktop& desk = config_.desktops[static_cast<std::size_t>(row_)];
    texts_ = {&desk.name, &desk.initialList, &desk.wallpaper};
    binding_ = std::make_unique<RecordBinding>(this, config_, kRows, std::span<std::uint8_t>{},
                                               std::span<Text* const>(texts_));
    binding_->load();
    connect(browse, &QPushButton::clicked, this, &DeskSettingsDialog::chooseWallpaper);
    connect(buttons, &QDialogButtonBox::accepted, this, &DeskSettingsDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

DeskSettingsDialog::~DeskSettingsDialog() = default;

void DeskSettingsDialog::chooseWallpaper() {
    const std::optional<QString> chosen = CodePageFilter::pathForField(
        ui_, ui_.chooseOpenFile("Open",
                                {{"Wallpaper files (*.bmp;*.jpg;*.jpeg)", "*.bmp;*.jpg;*.jpeg"}}));
    if (chosen) {
        wallpaper_->setText(*chosen);
    }
}

void DeskSettingsDialog::accept() {
    binding_->write();
    // The list shows "(none)" for an empty text; typed back it means empty.
    for (Text* t : texts_) {
        if (equalsIgnoringCase(t->view(), DesktopTableModel::kNone)) {
            *t = std::string_view();
        }
    }
    QDialog::accept();
}

} // namespace tarn
