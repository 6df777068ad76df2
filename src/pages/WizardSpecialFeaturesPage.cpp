/*
 * Builds a page of four check boxes and ties them to record fields through a table of rows. The
 * constructor creates and names the boxes, then hands the page, the session's configuration and
 * the table to one RecordBinding. From then on the binding moves the data: activating the page
 * loads the boxes, and leaving it or committing writes them back.
 */
#include "pages/WizardSpecialFeaturesPage.h"

#include <QCheckBox>
#include <QVBoxLayout>

#include "session/ConfigSession.h"
#include "ui/DialogSetup.h"
#include "ui/DialogUnits.h"
#include "ui/RecordBinding.h"
#include "ui/TwoWayCheckBox.h"

namespace tarn {

namespace {

// Two of the settings have a gray state on the tabs that edit them in full. Here their boxes
// show it but only toggle between on and off, so walking through the wizard keeps it.
constexpr BindingRow kRows[] = {
    {.control = "shiftClearsCapsLock",
     .kind = BindingKind::ThreeState,
     .record = BoundRecord::Task,
     .offset = TaskInfo::shiftClearsCapsLock.offset},
    {.control = "panAtEdge",
     .kind = BindingKind::Check,
     .record = BoundRecord::Global,
     .offset = GlobalSettings::panAtScreenEdge.offset},
    {.control = "saverDialUp",
     .kind = BindingKind::Check,
     .record = BoundRecord::Global,
     .offset = GlobalSettings::disableSaverIfDialUp.offset},
    {.control = "cursorToButton",
     .kind = BindingKind::ThreeState,
     .record = BoundRecord::Task,
     .offset = TaskInfo::cursorToButton.offset},
};

} // namespace

WizardSpecialFeaturesPage::WizardSpecialFeaturesPage(ConfigSession& session, bool large,
                                                     QWidget* parent)
    : SheetPage(session, QString::fromLatin1(kCaption), kTemplates, large, parent) {
    const DialogUnits units(font());
    auto* layout = dialogLayout(this, units, dlu::kGap);
    // The name given here has to equal the `control` text of the box's row in kRows; a renamed box
    // needs its row changed too.
    auto add = [this, layout](QCheckBox* box, const char* name) {
        box->setObjectName(QString::fromLatin1(name));
        layout->addWidget(box);
    };
    add(new TwoWayCheckBox(QStringLiteral("Shift key clears Caps Lock"), this),
        "shiftClearsCapsLock");
    add(new QCheckBox(
            QStringLiteral("Pan windows fully onto screen when mouse held at screen edge"), this),
        "panAtEdge");
    add(new QCheckBox(QStringLiteral("Disable screen saver when dial-up connection active"), this),
        "saverDialUp");
    add(new TwoWayCheckBox(QStringLiteral("Move cursor to default button of new dialog"), this),
        "cursorToButton");
    layout->addStretch(1);
    // Made last, when the four boxes exist as named children of the page.
    binding_ = std::make_unique<RecordBinding>(this, session.config(), kRows);
    reportEditsOf(*binding_);
}

// Defined here because the header only forward-declares RecordBinding, and unique_ptr needs the
// complete type to delete it.
WizardSpecialFeaturesPage::~WizardSpecialFeaturesPage() = default;

void WizardSpecialFeaturesPage::onSetActive() {
    binding_->load();
}

// Leaving stores the boxes and is not refused, as commitControls returns true.
bool WizardSpecialFeaturesPage::onKillActive() {
    return commitControls();
}

bool WizardSpecialFeaturesPage::commitControls() {
    binding_->write();
    return true;
}

} // namespace tarn
