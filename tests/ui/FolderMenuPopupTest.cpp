#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>

#include "foldermenus/IconPicture.h"
#include "foldermenus/QtFolderMenuPopup.h"
#include "support/TempDir.h"

#include <memory>

namespace tarn {
namespace {

using Item = FolderMenu::Item;

Item command(const std::string& label, int id, char mnemonic = '\0') {
    Item item;
    item.label = label;
    item.id = id;
    item.mnemonic = mnemonic;
    return item;
}

Item ofType(Item::Type type, const std::string& label = {}, int submenu = -1) {
    Item item;
    item.type = type;
    item.label = label;
    item.submenu = submenu;
    return item;
}

std::vector<FolderMenu> sampleMenus() {
    Item broken = command("Bar \xE9", 6);
    broken.columnBreak = Item::ColumnBreak::WithBar;
    Item soft = command("soft", 8);
    soft.columnBreak = Item::ColumnBreak::WithoutBar;
    return {
        FolderMenu{{command("Tom & Jerry", 5, '0'), ofType(Item::Type::Separator),
                    ofType(Item::Type::Note, "(Empty directory)"),
                    ofType(Item::Type::Submenu, "Games", 1), broken, soft}},
        FolderMenu{{command("chess", 7), ofType(Item::Type::Submenu, "Back to top", 0)}},
    };
}

QStringList texts(const QMenu& menu) {
    QStringList result;
    for (const QAction* action : menu.actions()) {
        result << (action->isSeparator() ? QStringLiteral("---") : action->text());
    }
    return result;
}

TEST(QtFolderMenuPopup, MenusFollowTheItemsWithTheirIdsAndMnemonics) {
    const std::unique_ptr<QMenu> menu(QtFolderMenuPopup::createMenu(sampleMenus(), 0, nullptr));
    EXPECT_EQ(texts(*menu), (QStringList{"&0: Tom && Jerry", "---", "(Empty directory)", "Games",
                                         "---", QString::fromUtf8("Bar \xC3\xA9"), "soft"}));
    const QList<QAction*> actions = menu->actions();
    EXPECT_EQ(actions[0]->data().toInt(), 5);
    EXPECT_FALSE(actions[2]->isEnabled());
    ASSERT_NE(actions[3]->menu(), nullptr);
    // A submenu leading back into an open menu is left out.
    EXPECT_EQ(texts(*actions[3]->menu()), QStringList{"chess"});
    EXPECT_EQ(actions[3]->menu()->actions()[0]->data().toInt(), 7);

    const std::unique_ptr<QMenu> none(QtFolderMenuPopup::createMenu(sampleMenus(), 9, nullptr));
    EXPECT_TRUE(none->actions().isEmpty());
}

TEST(QtFolderMenuPopup, TheChosenEntrysIdComesBack) {
    QtFolderMenuPopup popup;
    const MenuMetrics metrics = popup.metrics();
    EXPECT_GT(metrics.screenHeight, 0);
    EXPECT_LT(metrics.menuFontHeight, 0);

    for (const bool choose : {true, false}) {
        QTimer::singleShot(0, [choose] {
            auto* open = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(open, nullptr);
            if (choose) {
                open->setActiveAction(open->actions().at(0));
            }
            QKeyEvent key(QEvent::KeyPress, choose ? Qt::Key_Return : Qt::Key_Escape,
                          Qt::NoModifier);
            QApplication::sendEvent(open, &key);
        });
        EXPECT_EQ(popup.show(sampleMenus(), 0), choose ? std::optional<int>(5) : std::nullopt);
    }
}

TEST(IconPicture, PicturesComeFromFilesTheThemeOrTheFileType) {
    test::TempDir dir;
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::red);
    const std::string png = dir.file("red.png");
    ASSERT_TRUE(image.save(QString::fromStdString(png)));

    IconSource file;
    file.kind = IconSource::Kind::FileIcon;
    file.path = png;
    EXPECT_FALSE(iconPicture(file).isNull());
    file.index = 1; // a single picture holds no second icon
    EXPECT_TRUE(iconPicture(file).isNull());

    IconSource folder;
    folder.kind = IconSource::Kind::ShellIcon;
    folder.path = dir.path().string();
    folder.folder = true;
    EXPECT_FALSE(iconPicture(folder).isNull());

    // A theme without the name: the entry's own file stands in.
    IconSource theme;
    theme.kind = IconSource::Kind::ThemeIcon;
    theme.name = "no-such-icon-in-any-theme";
    theme.path = png;
    EXPECT_FALSE(iconPicture(theme).isNull());
}

} // namespace
} // namespace tarn
