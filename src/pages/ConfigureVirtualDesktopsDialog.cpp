#include "pages/ConfigureVirtualDesktopsDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "config/Configuration.h"
#include "shared/UserInterface.h"
#include "ui/DialogHelp.h"
#include "ui/DialogSetup.h"
#include "ui/DialogUnits.h"
#include "ui/RecordBinding.h"

namespace tarn {

namespace {

using G = GlobalSettings;
constexpr std::uint16_t kFlags = G::optionFlags.offset;

constexpr BindingRow check(const char* control, std::uint16_t offset) {
    return {.control = control,
            .kind = BindingKind::Check,
            .record = BoundRecord::Global,
            .offset = offset};
}

constexpr BindingRow kRows[] = {
    check("allOnTaskbar", G::showAllDesktopsOnTaskbar.offset),
    check("rerunScript", G::rerunDesktopScript.offset),
    check("showDesktop", G::showDesktopWhenWindowActivated.offset),
    check("moveWindow", G::moveWindowToCurrentDesktop.offset),
    // The box owns one bit of the option word; the others stay as they are.
    {.control = nullptr,
     .kind = BindingKind::FlagWord,
     .record = BoundRecord::Global,
     .offset = kFlags,
     .keep = ~G::kPressedVDeskButton},
    {.control = "pressedButton",
     .kind = BindingKind::Bits,
     .record = BoundRecord::Global,
     .offset = kFlags,
     .bits = {.checked = {{{kFlags, G::kPressedVDeskButton}}}}},
    {.control = "allDesktopWindows",
     .kind = BindingKind::Text,
     .record = BoundRecord::Strings,
     .offset = ConfigStrings::allDesktopWindows},
};

} // namespace

ConfigureVirtualDesktopsDialog::ConfigureVirtualDesktopsDialog(Configuration& config,
                                                               UserInterface& ui, QWidget* parent)
    : QDialog(parent), ui_(ui) {
    prepareDialog(this, QString::fromLatin1(kTitle));
    const DialogUnits units(font());
    auto* layout = dialogLayout(this, units);
    auto box = [this, layout](const char* name, const char* caption) {
        auto* b = new QCheckBox(QString::fromLatin1(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        layout->addWidget(b);
    };
    box("allOnTaskbar", "Show windows from all desktops on &taskbar");
    box("rerunScript", "R&erun script with desktop name each time desktop is activated");
    box("showDesktop", "S&how desktop whenever any of its windows is activated");
    box("moveWindow", "&Move window to current desktop if switch to when active applies when it "
                      "is launched");
    box("pressedButton",
        "Show bar button with *VDesk SwitchTo xxx as &pressed when xxx is active vdesk");
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QStringLiteral("allDesktopWindows"));
    auto* label = new QLabel(QStringLiteral("&Windows to be shown on all desktops.  List captions "
                                            "separated by commas.  Use wildcards (*)."),
                             this);
    label->setBuddy(edit);
    layout->addWidget(label);
    layout->addWidget(edit);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* help = buttons->addButton(QStringLiteral("Help"), QDialogButtonBox::HelpRole);
    help->setObjectName(QStringLiteral("help"));
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    binding_ = std::make_unique<RecordBinding>(this, config, kRows);
    binding_->load();
    connect(buttons, &QDialogButtonBox::accepted, this, &ConfigureVirtualDesktopsDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connectHelp(this, help, [this] { ui_.showHelpTopic(kHelpTopic); });
}

ConfigureVirtualDesktopsDialog::~ConfigureVirtualDesktopsDialog() = default;

void ConfigureVirtualDesktopsDialog::accept() {
    binding_->write();
    QDialog::accept();
}

} // namespace tarn
