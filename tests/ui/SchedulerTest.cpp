/*
 * Clicks the new button of a CPropAlarm page and checks that an EditScheduleDialog opens. The
 * fixture builds the page over a fake platform and a scripted user interface, then shows and
 * activates it. The test registers its handler before the click, and the handler rejects the
 * dialog from inside.
 */
#include "CommandWidgetFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "app/CConfigApp.h"
#include "app/ConfigSession.h"
#include "events/CEditScheduleDlg.h"
#include "events/CPropAlarm.h"
#include "events/CSchedulerSetupDlg.h"
#include "events/EditScheduleDialog.h"
#include "events/ScheduleEditing.h"
#include "ui/NumberField.h"
#include "ui/ReportListView.h"

namespace tarn {
namespace {

using test::ModalDriver;

class PropAlarmTest : public ::testing::Test {
protected:
    PropAlarmTest() : app(platform, ui, PathStyle::Posix), session(app) {
        app.config() = Configuration::defaults();
    }

    CPropAlarm& page() {
        page_ = std::make_unique<CPropAlarm>(app, session, false);
        page_->show();
        page_->onSetActive();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(page_.get()));
        return *page_;
    }

    // page_ is declared last so that it is destroyed first, before the session and app it was
    // built with.
    FakePlatform platform;
    test::ScriptedUserInterface ui;
    CConfigApp app;
    ConfigSession session;
    std::unique_ptr<CPropAlarm> page_;
};

TEST_F(PropAlarmTest, NewOpensTheDialog) {
    CPropAlarm& p = page();
    ModalDriver driver;
    bool opened = false;
    driver.onDialog<EditScheduleDialog>([&](EditScheduleDialog* d) {
        opened = true;
        d->reject();
    });
    QTest::mouseClick(p.newButton(), Qt::LeftButton);
    EXPECT_TRUE(opened);
}

} // namespace
} // namespace tarn
