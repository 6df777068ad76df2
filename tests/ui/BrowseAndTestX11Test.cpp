// "Browse and test" of Set media file in a real window: the arrow keys move through Qt's own
// file chooser and each wallpaper passed over goes on the desktop at once; Escape puts back the
// one the chooser found. Skipped where no Xvfb or xdotool can run.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "config/Configuration.h"
#include "pages/SetMediaFileDialog.h"
#include "pages/SystemMedia.h"
#include "platform/FakePlatform.h"
#include "support/X11TestApplication.h"
#include "ui/QtUserInterface.h"

namespace tarn {
namespace {

TEST(BrowseAndTestOnX11, ArrowKeysInTheChooserTryEachWallpaperAndEscapePutsTheFirstBack) {
    test::X11TestApplication x11;
    if (x11.skipReason()) {
        GTEST_SKIP() << *x11.skipReason();
    }
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    FakePlatform platform;
    std::vector<std::string> pictures;
    for (const char* name : {"a.bmp", "b.bmp", "c.bmp"}) {
        const QString path = folder.filePath(QString::fromLatin1(name));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("BM");
        pictures.push_back(path.toStdString());
        platform.fileContents[pictures.back()] = "BM";
    }
    platform.putMediaValue(Platform::MediaValues::UserRegistry, SystemMedia::kDesktopKey,
                           SystemMedia::kWallpaperValue, pictures[0]);
    QtUserInterface ui;
    SystemMedia media(platform, ui, false,
                      folder.filePath(QStringLiteral("!twk_tmp.bmp")).toStdString());
    Configuration config = Configuration::defaults();
    std::string file = pictures[0];
    SetMediaFileDialog dialog(config, media, ui, 0, file);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));

    bool driven = false;
    QTimer::singleShot(0, [&] {
        auto* chooser = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(chooser, nullptr);
        // Never left open by a failed step, which would hold the test.
        struct Close {
            QFileDialog* chooser;
            ~Close() {
                if (!QTest::qWaitFor([this] { return !chooser->isVisible(); }, 5000)) {
                    chooser->reject();
                }
            }
        } close{chooser};
        ASSERT_TRUE(QTest::qWaitForWindowActive(chooser));
        // The list of the chooser's view mode: its list or its detail view.
        QAbstractItemView* list = nullptr;
        for (QAbstractItemView* view : chooser->findChildren<QAbstractItemView*>()) {
            if (view->isVisible() && (view->objectName() == QLatin1String("listView") ||
                                      view->objectName() == QLatin1String("treeView"))) {
                list = view;
            }
        }
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return list->model()->rowCount(list->rootIndex()) == 3; }));
        list->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return list->hasFocus(); }));
        // Home is a.bmp, the file the dialog has, which is not tried again; Down, Down, Up
        // pass over b, c and b.
        EXPECT_EQ(
            x11.xdotool({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("100"),
                         QStringLiteral("Home"), QStringLiteral("Down"), QStringLiteral("Down"),
                         QStringLiteral("Up")}),
            std::nullopt);
        EXPECT_TRUE(QTest::qWaitFor([&] { return platform.wallpapersSet.size() == 3; }, 10000));
        EXPECT_EQ(x11.xdotool({QStringLiteral("key"), QStringLiteral("Escape")}), std::nullopt);
        driven = true;
    });
    dialog.browseAndTest();
    EXPECT_TRUE(driven);
    ASSERT_EQ(platform.wallpapersSet.size(), 4u);
    EXPECT_EQ(platform.wallpapersSet[0].first, pictures[1]);
    EXPECT_EQ(platform.wallpapersSet[1].first, pictures[2]);
    EXPECT_EQ(platform.wallpapersSet[2].first, pictures[1]);
    EXPECT_EQ(platform.wallpapersSet[3].first, pictures[0]);
    EXPECT_EQ(media.getWallpaper(), pictures[0]);
    EXPECT_EQ(dialog.findChild<QLineEdit*>(QStringLiteral("file"))->text().toStdString(),
              pictures[0]);
    dialog.reject();
}

} // namespace
} // namespace tarn
