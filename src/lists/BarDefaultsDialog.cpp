#include "lists/BarDefaultsDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

#include "config/Configuration.h"
#include "lists/BarDefaultsForm.h"
#include "lists/ColourChoice.h"
#include "lists/ToolTipSetupDialog.h"
#include "shared/UserInterface.h"
#include "ui/AnsiText.h"
#include "ui/DialogHelp.h"
#include "ui/DialogSetup.h"
#include "ui/DialogUnits.h"
#include "ui/RecordBinding.h"

namespace tarn {

namespace {

constexpr BindingRow check(const char* control, BoundRecord record, std::uint16_t offset,
                           bool threeState = false) {
    return {.control = control,
            .kind = threeState ? BindingKind::ThreeState : BindingKind::Check,
            .record = record,
            .offset = offset};
}

constexpr BindingRow text(const char* control, int entry) {
    return {.control = control,
            .kind = BindingKind::Text,
            .record = BoundRecord::Strings,
            .offset = static_cast<std::uint16_t>(entry)};
}

constexpr BoundRecord kTask = BoundRecord::Task;
constexpr BoundRecord kGlobal = BoundRecord::Global;

// In the order the settings are read and written.
constexpr BindingRow kDefaultsRows[] = {
    check("ownFont", kTask, TaskInfo::ownFont.offset),
    check("ownText", kTask, TaskInfo::ownTextColour.offset),
    check("ownBackground", kTask, TaskInfo::ownBackground.offset),
    check("cacheIcons", kTask, TaskInfo::cacheMenuIcons.offset, true),
    check("forceCursor", kGlobal, GlobalSettings::forceCursorOverMenus.offset),
    check("iconsOnList", kTask, TaskInfo::iconsOnCommandList.offset, true),
    check("iconsOnMenus", kTask, TaskInfo::iconsOnWindowMenus.offset, true),
    check("trackNewWindows", kGlobal, GlobalSettings::trackNewWindowsForRecent.offset),
    check("trayIconized", kGlobal, GlobalSettings::showTrayIconizedOnActiveButtons.offset, true),
    // The word is the tool tip delay as well: the box must not turn a delay into 1 ms.
    {.control = "folderToolTips",
     .kind = BindingKind::NonZero,
     .record = kGlobal,
     .offset = GlobalSettings::folderMenuToolTipDelay.offset,
     .onValue = kFolderMenuToolTipDelay},
    check("hideCaptionBars", kGlobal, GlobalSettings::hideCaptionBarsIfNoActive.offset),
    check("includeDialogs", kGlobal, GlobalSettings::includeDialogsForCaptionPosition.offset),
    check("menuOnMouseDown", kGlobal, GlobalSettings::menuOnMouseDown.offset, true),
    check("rightSelects", kGlobal, GlobalSettings::rightSelectsOwnCommand.offset),
    check("defaultNoIcons", kTask, TaskInfo::defaultNoIcons.offset),
    check("wideLeftColumn", kTask, TaskInfo::wideLeftCommandColumn.offset),
    check("less3D", kGlobal, GlobalSettings::lessButton3D.offset),
    check("moveToEdge", kGlobal, GlobalSettings::moveBarToEdge.offset),
    check("hideFolderMenu", kTask, TaskInfo::hideFolderMenuOnLeave.offset, true),
    text("omitStrings", ConfigStrings::omitStrings),
    text("hiddenCaptions", ConfigStrings::hiddenWindowsShown),
    text("trayList", ConfigStrings::trayListName),
    text("openList", ConfigStrings::openListName),
    text("activeList", ConfigStrings::activeListName),
    text("iconsList", ConfigStrings::iconsListName),
};

struct ListRole {
    const char* control;
    int entry;
};
constexpr ListRole kListRoles[] = {
    {"trayList", ConfigStrings::trayListName},
    {"openList", ConfigStrings::openListName},
    {"activeList", ConfigStrings::activeListName},
    {"iconsList", ConfigStrings::iconsListName},
};

template <typename T> T* named(T* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

} // namespace

BarDefaultsDialog::BarDefaultsDialog(Configuration& config, UserInterface& ui, QWidget* parent)
    : QDialog(parent), config_(config), ui_(ui),
      text_(config.task.getUnsigned(TaskInfo::textColour)),
      background_(config.task.getUnsigned(TaskInfo::backgroundColour)),
      font_(config.task.get(TaskInfo::font)) {
    prepareDialog(this, QString::fromLatin1(kTitle));
    const DialogUnits units(font());

    auto box = [this](const char* caption, const char* name) {
        return named(new QCheckBox(QString::fromLatin1(caption), this), name);
    };
    auto setButton = [&](const char* name) {
        auto* b = named(new QPushButton(QStringLiteral("Set"), this), name);
        b->setAutoDefault(false);
        b->setFixedSize(units.toPixels(QSize(24, 14)));
        return b;
    };

    // Created in the order of the Tab key.
    auto* ownFont = box("O&wn font", "ownFont");
    auto* setFont = setButton("setFont");
    auto* ownText = box("Own te&xt color", "ownText");
    auto* setText = setButton("setText");
    auto* ownBackground = box("Own &background", "ownBackground");
    auto* setBackground = setButton("setBackground");
    QCheckBox* boxes[] = {
        box("&Cache menu icons (gray for large icons)", "cacheIcons"),
        box("&Force cursor over new opened menus", "forceCursor"),
        box("Icons on configuration command list (gray for bars only)", "iconsOnList"),
        box("Icons on *Window and folder menus  (gray for large icons)", "iconsOnMenus"),
        box("Track new windows for *menu recentcommands", "trackNewWindows"),
        box("Show tray iconized windows on active buttons (gray for all hidden windows)",
            "trayIconized"),
        box("Show tool tips when displaying *Menu folder or *Clip Menu", "folderToolTips"),
        box("Hide caption position bars if no active window", "hideCaptionBars"),
        box("Include dialog windows for caption position", "includeDialogs"),
        box("Display menu on bar button on mouse down (gray for mouse up to select)",
            "menuOnMouseDown"),
        box("Right selects its own command on menus", "rightSelects"),
        box("Default no icons on command lists", "defaultNoIcons"),
        box("Wide left command column on configuration ", "wideLeftColumn"),
        box("Less 3D effect on buttons", "less3D"),
        box("Move bar to edge for screen positions", "moveToEdge"),
        box("Hide *Menu Folder if cursor moved off menu (gray for larger delay)", "hideFolderMenu"),
    };
    auto* toolTipSetup =
        named(new QPushButton(QStringLiteral("Tool tip setup ..."), this), "toolTipSetup");
    toolTipSetup->setAutoDefault(false);

    auto* fields = new QVBoxLayout;
    auto field = [&](const char* caption, QWidget* widget) {
        auto* label = new QLabel(QString::fromLatin1(caption), this);
        label->setWordWrap(true);
        label->setBuddy(widget);
        fields->addWidget(label);
        fields->addWidget(widget);
    };
    field("O&mit these strings from active buttons and menus of active programs (separate by "
          "commas)",
          named(new QLineEdit(this), "omitStrings"));
    field("List of captions of &hidden windows to be shown on active buttons and active menus",
          named(new QLineEdit(this), "hiddenCaptions"));
    const std::vector<std::string> choices = listNameChoices(config_);
    const char* roleCaptions[] = {
        "&Tray:  put items in this list in task bar tray.",
        "&Open:  use this list to run commands when windows open.",
        "Acti&ve:  use this list to set non-standard icons for active buttons",
        "&Icons:  use this list to set icons assigned to tray minimized windows",
    };
    for (std::size_t i = 0; i < std::size(kListRoles); ++i) {
        auto* combo = named(new QComboBox(this), kListRoles[i].control);
        makeTypedTextCombo(combo);
        combo->setMaxVisibleItems(20);
        for (const std::string& name : choices) {
            combo->addItem(fromAnsi(name));
        }
        field(roleCaptions[i], combo);
    }
    fields->addSpacing(units.y(4));
    auto* toolTipRow = new QHBoxLayout;
    toolTipRow->addWidget(toolTipSetup);
    toolTipRow->addStretch(1);
    fields->addLayout(toolTipRow);
    fields->addStretch(1);

    auto* checks = new QGridLayout;
    checks->setVerticalSpacing(units.y(2));
    int row = 0;
    // Each "Set" stands beside its box.
    for (auto [own, set] : {std::pair{ownFont, setFont}, std::pair{ownText, setText},
                            std::pair{ownBackground, setBackground}}) {
        auto* line = new QHBoxLayout;
        line->addWidget(own);
        line->addSpacing(units.x(7));
        line->addWidget(set);
        line->addStretch(1);
        checks->addLayout(line, row++, 0);
    }
    for (QCheckBox* b : boxes) {
        checks->addWidget(b, row++, 0);
    }
    checks->setRowStretch(row, 1);

    auto* ok = named(new QPushButton(tr("OK"), this), "ok");
    auto* cancel = named(new QPushButton(tr("Cancel"), this), "cancel");
    auto* help = named(new QPushButton(QStringLiteral("Help"), this), "help");
    ok->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {ok, cancel, help}) {
        b->setFixedSize(units.toPixels(QSize(50, 14)));
        buttons->addWidget(b);
    }

    auto* columns = new QHBoxLayout;
    columns->setSpacing(units.x(10));
    columns->addLayout(checks);
    auto* right = new QWidget(this);
    right->setLayout(fields);
    fields->setContentsMargins(0, 0, 0, 0);
    right->setFixedWidth(units.x(190));
    columns->addWidget(right);

    auto* layout = dialogLayout(this, units);
    layout->addLayout(columns);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    binding_ = std::make_unique<RecordBinding>(this, config_, kDefaultsRows);
    binding_->load();
    for (const ListRole& role : kListRoles) {
        control<QComboBox>(role.control)
            ->setEditText(fromAnsi(shownListName(choices, config_.strings[role.entry].view())));
    }
    updateSetButtons();

    for (QCheckBox* b : {ownFont, ownText, ownBackground}) {
        connect(b, &QCheckBox::toggled, this, [this] { updateSetButtons(); });
    }
    connect(setBackground, &QPushButton::clicked, this, [this] {
        if (auto chosen = chooseColour(ui_, background_, config_.customColors)) {
            background_ = *chosen;
        }
    });
    connect(setText, &QPushButton::clicked, this, [this] {
        if (auto chosen = chooseColour(ui_, text_, config_.customColors)) {
            text_ = *chosen;
        }
    });
    connect(setFont, &QPushButton::clicked, this, [this] {
        if (auto chosen = ui_.chooseFont(font_)) {
            font_ = *chosen;
        }
    });
    connect(toolTipSetup, &QPushButton::clicked, this, [this] {
        ToolTipSetupDialog dialog(config_, ui_, this);
        dialog.exec();
    });
    connect(ok, &QPushButton::clicked, this, &BarDefaultsDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connectHelp(this, help, [this] { ui_.showHelpTopic(kHelpTopic); });
    ownFont->setFocus();
}

BarDefaultsDialog::~BarDefaultsDialog() = default;

void BarDefaultsDialog::updateSetButtons() {
    control<QPushButton>("setFont")->setEnabled(control<QCheckBox>("ownFont")->isChecked());
    control<QPushButton>("setText")->setEnabled(control<QCheckBox>("ownText")->isChecked());
    control<QPushButton>("setBackground")
        ->setEnabled(control<QCheckBox>("ownBackground")->isChecked());
}

void BarDefaultsDialog::accept() {
    if (!binding_->store(ui_)) {
        return;
    }
    for (const ListRole& role : kListRoles) {
        Text& name = config_.strings[role.entry];
        name = storedListName(name.view());
    }
    config_.task.setUnsigned(TaskInfo::textColour, text_);
    config_.task.setUnsigned(TaskInfo::backgroundColour, background_);
    config_.task.set(TaskInfo::font, font_);
    QDialog::accept();
}

} // namespace tarn
