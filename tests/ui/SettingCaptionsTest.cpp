// The captions tcftool diff names settings by are the editor's own, word for word.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>

#include <set>

#include "SettingCaptions.h"
#include "app/ConfigApp.h"
#include "app/ConfigSheet.h"
#include "events/KeyMouseSetupDialog.h"
#include "events/SchedulerSetupDialog.h"
#include "lists/BarDefaultsDialog.h"
#include "pages/AdvancedSetupDialog.h"
#include "platform/FakePlatform.h"
#include "platform/KeyLayoutTable.h"
#include "session/ConfigSession.h"
#include "support/ScriptedUserInterface.h"
#include "support/TempDir.h"

namespace tarn {
namespace {

// Gathers the texts of the buttons, labels and group boxes at every depth below root. Ampersands
// are taken out because Qt uses them to mark shortcut letters: "&Name" goes in as "Name".
void collectTexts(const QWidget& root, std::set<QString>& texts) {
    auto add = [&texts](QString text) { texts.insert(text.remove(QLatin1Char('&'))); };
    for (const QAbstractButton* b : root.findChildren<QAbstractButton*>()) {
        add(b->text());
    }
    for (const QLabel* l : root.findChildren<QLabel*>()) {
        add(l->text());
    }
    for (const QGroupBox* g : root.findChildren<QGroupBox*>()) {
        add(g->title());
    }
}

TEST(SettingCaptionsTest, EveryCaptionIsOneTheEditorShows) {
    test::TempDir dir;
    FakePlatform platform;
    test::ScriptedUserInterface ui;
    ConfigApp app(platform, ui, PathStyle::Posix);
    app.values() = deriveFileNames(dir.file("home.tcf"), "tarnconf", PathStyle::Posix);
    app.config() = Configuration::defaults();
    ConfigSession session(app.platform(), app.ui(), app.values(), app.config());

    std::set<QString> texts;
    {
        // The block lets the sheet go before the dialogs are built; the set keeps its own copies
        // of the strings.
        ConfigSheet sheet(session, QStringLiteral("caption"), ConfigSheet::Setup, false);
        // Each page is made active before the texts are read, and one that refuses ends the test
        // here, not later as a puzzling list of unknown captions.
        for (int i = 0; i < sheet.pageCount(); ++i) {
            ASSERT_TRUE(sheet.setActivePage(i));
        }
        collectTexts(sheet, texts);
    }
    const KeyLayoutTable layout = KeyLayoutTable::usEnglish();
    AdvancedSetupDialog advanced(app.config(), ui);
    BarDefaultsDialog defaults(app.config(), ui);
    KeyMouseSetupDialog keys(app.config(), ui, layout);
    SchedulerSetupDialog scheduler(app.config(), ui);
    // These dialogs are not shown or run; their texts are read as the constructors leave them.
    for (const QWidget* dialog :
         std::initializer_list<const QWidget*>{&advanced, &defaults, &keys, &scheduler}) {
        collectTexts(*dialog, texts);
    }
    std::set<std::string> fields;
    for (const tcftool::SettingCaption& c : tcftool::settingCaptions()) {
        EXPECT_TRUE(texts.count(QString::fromLatin1(c.caption))) << c.field << ": " << c.caption;
        // insert() reports false for a field already in the set, so a field may have one caption
        // only. Two fields may share a caption.
        EXPECT_TRUE(fields.insert(c.field).second) << "twice: " << c.field;
    }
}

} // namespace
} // namespace tarn
