// The editor's own help: a page for every topic the code asks for, links that lead somewhere,
// and F1 and Help opening the right page.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>

#include <set>

#include "app/ConfigApp.h"
#include "app/ConfigSheet.h"
#include "pages/AdvancedSetupDialog.h"
#include "platform/FakePlatform.h"
#include "session/ConfigSession.h"
#include "support/TempDir.h"
#include "ui/HelpPages.h"
#include "ui/HelpWindow.h"
#include "ui/QtUserInterface.h"

namespace tarn {
namespace {

// Every help topic number written in the sources: the topic constants of the tabs, dialogs and
// builders, and the topic column of the built-in catalogue.
std::set<int> topicsInTheCode() {
    static const QRegularExpression constant(QStringLiteral("\\bk\\w*Topic\\w*\\s*=\\s*(\\d+)"));
    static const QRegularExpression catalogueRow(
        QStringLiteral("\\{\\s*\"\\*\\w+\",\\s*K::\\w+,\\s*\"\\w+\",\\s*(\\d+)"));
    std::set<int> topics;
    QDirIterator files(QStringLiteral(TARN_SOURCE_DIR "/src"), {"*.h", "*.cpp"}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (!file.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << file.fileName().toStdString();
            continue;
        }
        const QString text = QString::fromUtf8(file.readAll());
        for (const auto* pattern : {&constant, &catalogueRow}) {
            for (const QRegularExpressionMatch& m : pattern->globalMatch(text)) {
                topics.insert(m.captured(1).toInt());
            }
        }
    }
    return topics;
}

TEST(HelpPagesTest, EveryTopicTheCodeAsksForHasAPageAndEveryNumberedPageATopic) {
    const std::set<int> topics = topicsInTheCode();
    // The reading of the sources itself: tabs, dialogs, the plain program, the built-ins.
    for (int known : {101, 104, 110, 126, 9999, 10001, 10017, 10021}) {
        EXPECT_TRUE(topics.count(known)) << known;
    }
    const HelpPages& help = HelpPages::compiled();
    for (int topic : topics) {
        const HelpPages::Page* page = help.pageOfTopic(topic);
        ASSERT_NE(page, nullptr) << "no help page for topic " << topic;
        EXPECT_FALSE(page->title.isEmpty()) << topic;
    }
    // A page numbered for a topic nothing asks for is a mistyped file name.
    for (const HelpPages::Page& page : help.pages()) {
        if (page.topic != 0) {
            EXPECT_TRUE(topics.count(page.topic)) << page.file.toStdString();
        }
    }
    // The pages compiled in are the folder of the sources, all of them.
    EXPECT_EQ(help.pages().size(),
              HelpPages::fromFolder(QStringLiteral(TARN_SOURCE_DIR "/help")).pages().size());
}

TEST(HelpPagesTest, EveryLinkInsideThePagesLeadsToAPage) {
    const HelpPages& help = HelpPages::compiled();
    int links = 0;
    for (const HelpPages::Page& page : help.pages()) {
        for (const QString& target : HelpPages::linksOf(page.text)) {
            if (target.startsWith(QLatin1String("http"))) {
                continue;
            }
            ++links;
            const bool generated = target == QLatin1String(HelpPages::kContentsFile);
            EXPECT_TRUE(generated || help.pageOfFile(target) != nullptr)
                << page.file.toStdString() << " links to " << target.toStdString();
        }
    }
    EXPECT_GT(links, 50);
    // The finder of links itself.
    EXPECT_EQ(HelpPages::linksOf(QStringLiteral("[a](x.md) and [b [c]](y.md) [d] (z.md)")),
              (QStringList{QStringLiteral("x.md"), QStringLiteral("y.md")}));
}

TEST(HelpWindowTest, ShowsATopicFollowsLinksBackAndForwardAndSearchesEveryPage) {
    HelpWindow window(HelpPages::compiled());
    window.showTopic(104);
    EXPECT_EQ(window.currentFile(), QStringLiteral("104-edit-list-item.md"));
    EXPECT_TRUE(window.browser()->toPlainText().contains(QStringLiteral("Edit list item")));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Tarnwick configuration help - Edit list item"));
    EXPECT_FALSE(window.backButton()->isEnabled());

    // A link of the page, as a click follows it.
    window.browser()->setSource(QUrl(QStringLiteral("110-commands.md")));
    EXPECT_EQ(window.currentFile(), QStringLiteral("110-commands.md"));
    EXPECT_TRUE(window.browser()->toPlainText().contains(QStringLiteral("Built-in commands")));
    ASSERT_TRUE(window.backButton()->isEnabled());
    window.backButton()->click();
    EXPECT_EQ(window.currentFile(), QStringLiteral("104-edit-list-item.md"));
    ASSERT_TRUE(window.forwardButton()->isEnabled());
    window.forwardButton()->click();
    EXPECT_EQ(window.currentFile(), QStringLiteral("110-commands.md"));

    // A topic without a page, and the contents: every page is listed.
    window.showTopic(424242);
    EXPECT_EQ(window.currentFile(), QLatin1String(HelpPages::kContentsFile));
    const QString contents = window.browser()->toHtml();
    for (const HelpPages::Page& page : HelpPages::compiled().pages()) {
        EXPECT_TRUE(contents.contains(page.file)) << page.file.toStdString();
    }

    // Search: every word, in any case, on the same page.
    window.searchField()->setText(QStringLiteral("random PARENT folder"));
    QTest::keyClick(window.searchField(), Qt::Key_Return);
    EXPECT_EQ(window.currentFile(), QLatin1String(HelpPages::kSearchFile));
    const QString found = window.browser()->toHtml();
    EXPECT_TRUE(found.contains(QStringLiteral("116-media.md")));
    EXPECT_TRUE(found.contains(QStringLiteral("10004-wallpaper.md")));
    EXPECT_FALSE(found.contains(QStringLiteral("10001-bar.md")));
    window.search(QStringLiteral("nosuchwordanywhere"));
    EXPECT_TRUE(window.browser()->toPlainText().contains(QStringLiteral("No page holds")));
    window.backButton()->click();
    EXPECT_TRUE(window.browser()->toHtml().contains(QStringLiteral("116-media.md")));
    // What is typed is shown as typed, never read as Markdown or HTML.
    window.search(QStringLiteral("<b>*Bar*</b> [x](y.md)"));
    EXPECT_TRUE(window.browser()->toPlainText().contains(QStringLiteral("<b>*Bar*</b> [x](y.md)")));
}

class HelpOpeningTest : public ::testing::Test {
protected:
    HelpOpeningTest()
        : app(platform, ui, PathStyle::Posix),
          session(app.platform(), app.ui(), app.values(), app.config()) {
        app.values() = deriveFileNames(dir.file("home.tcf"), "tarnconf", PathStyle::Posix);
        app.config() = Configuration::defaults();
        ui.setHelpFileOpener([this](const QString& file) {
            opened << file;
            return opener;
        });
    }

    static void pressF1(QWidget& window) {
        window.show();
        QApplication::setActiveWindow(&window);
        QWidget* target = window.focusWidget() ? window.focusWidget() : &window;
        QTest::keyClick(target, Qt::Key_F1);
    }

    QString shownPage() const {
        return ui.helpWindow() && ui.helpWindow()->isVisible() ? ui.helpWindow()->currentFile()
                                                               : QString();
    }

    test::TempDir dir;
    FakePlatform platform;
    QtUserInterface ui;
    ConfigApp app;
    ConfigSession session;
    QStringList opened;
    bool opener = false;
};

TEST_F(HelpOpeningTest, F1OnTheSheetOpensTheActiveTabsPageOneWindowForAll) {
    ConfigSheet sheet(session, QStringLiteral("caption"), ConfigSheet::Setup, false);
    ui.setParentWindow(&sheet);
    pressF1(sheet);
    EXPECT_EQ(shownPage(), QStringLiteral("101-setup-tab.md"));
    HelpWindow* first = ui.helpWindow();
    for (const auto& [page, file] :
         {std::pair{ConfigSheet::CommandLists, "103-command-lists-tab.md"},
          std::pair{ConfigSheet::Timers, "115-timers-and-desktops.md"},
          std::pair{ConfigSheet::Media, "116-media.md"}}) {
        ASSERT_TRUE(sheet.setActivePage(page));
        pressF1(sheet);
        EXPECT_EQ(shownPage(), QLatin1String(file));
    }
    EXPECT_EQ(ui.helpWindow(), first);
    EXPECT_TRUE(opened.isEmpty()) << "no help file was given";
}

TEST_F(HelpOpeningTest, HelpAndF1InAModalDialogOpenItsPageInAWindowTheDialogLeavesUsable) {
    AdvancedSetupDialog dialog(app.config(), ui);
    dialog.setWindowModality(Qt::ApplicationModal);
    pressF1(dialog);
    EXPECT_EQ(shownPage(), QStringLiteral("122-advanced-setup.md"));
    // A window the modal dialog does not own could not be used while it is open.
    EXPECT_EQ(QApplication::activeModalWidget(), &dialog);
    EXPECT_EQ(ui.helpWindow()->parentWidget(), &dialog);
    ui.helpWindow()->hide();
    const auto buttons = dialog.findChildren<QPushButton*>();
    const auto help = std::find_if(buttons.begin(), buttons.end(), [](QPushButton* b) {
        return b->text().remove(QLatin1Char('&')) == QLatin1String("Help");
    });
    ASSERT_NE(help, buttons.end());
    (*help)->click();
    EXPECT_EQ(shownPage(), QStringLiteral("122-advanced-setup.md"));
    // Closing the dialog keeps the window the user reads, now a window of its own.
    dialog.reject();
    ASSERT_NE(ui.helpWindow(), nullptr);
    EXPECT_EQ(ui.helpWindow()->parentWidget(), nullptr);
    EXPECT_EQ(shownPage(), QStringLiteral("122-advanced-setup.md"));
}

TEST_F(HelpOpeningTest, TheUtilitysHelpFileComesFirstOnlyWhereItExistsAndCanBeOpened) {
    const std::string missing = dir.file("none/Tarnwick.hlp");
    const std::string present = dir.file("Tarnwick.hlp");
    QFile file(QString::fromStdString(present));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    ui.setHelpFiles({missing, present});
    opener = true;
    ui.showHelpTopic(105);
    EXPECT_EQ(opened, QStringList{QString::fromStdString(present)});
    EXPECT_EQ(ui.helpWindow(), nullptr);

    // Present, but nothing on the system opens it: the editor's help, without a message (a
    // message box would block this test).
    opened.clear();
    opener = false;
    ui.showHelpTopic(105);
    EXPECT_EQ(opened, QStringList{QString::fromStdString(present)});
    EXPECT_EQ(shownPage(), QStringLiteral("105-key-mouse-tab.md"));
}

} // namespace
} // namespace tarn
