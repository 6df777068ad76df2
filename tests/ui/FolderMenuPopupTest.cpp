/*
 * Checks the path from folder menu data to what the user sees. Hand-made or built FolderMenu lists
 * go through QtFolderMenuPopup::columnTree(), and the resulting tree is examined entry by entry or
 * laid out in a ColumnMenu whose columns and height are measured. The popup itself is run with a
 * key press queued in advance, and the icon tests ask for pictures and look only at whether one
 * came back. Menus refer to each other by their index in the list, so the order of a list is part
 * of its meaning.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QTimer>

#include "foldermenus/FolderMenuBuilder.h"
#include "foldermenus/IconPicture.h"
#include "foldermenus/QtFolderMenuPopup.h"
#include "platform/FakePlatform.h"
#include "support/TempDir.h"
#include "ui/ColumnMenu.h"

#include <memory>

namespace tarn {
namespace {

using Item = FolderMenu::Item;

// A mnemonic of '\0' means none, and the entry's text then gets no prefix.
Item command(const std::string& label, int id, char mnemonic = '\0') {
    Item item;
    item.label = label;
    item.id = id;
    item.mnemonic = mnemonic;
    return item;
}

// The submenu is an index into the list of menus; -1 stands for an entry that opens none.
Item ofType(Item::Type type, const std::string& label = {}, int submenu = -1) {
    Item item;
    item.type = type;
    item.label = label;
    item.submenu = submenu;
    return item;
}

// The two menus point at each other, "Games" to menu 1 and "Back to top" to menu 0, so a
// conversion that followed submenus by recursion would never end.
std::vector<FolderMenu> sampleMenus() {
    // The byte E9 is not valid UTF-8 on its own, so this label shows how text that is not UTF-8 is
    // converted.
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

TEST(QtFolderMenuPopup, MenusFollowTheItemsWithTheirIdsColumnsAndMnemonics) {
    using Entry = ColumnMenu::Entry;
    const ColumnMenu::Tree tree = QtFolderMenuPopup::columnTree(sampleMenus());
    ASSERT_EQ(tree.size(), 2u);
    const std::vector<Entry>& top = tree[0].entries;
    ASSERT_EQ(top.size(), 6u);
    // The mnemonic becomes a "&0: " prefix, and the label's own ampersand is doubled because Qt
    // would otherwise take it for a mnemonic mark.
    EXPECT_EQ(top[0].text, "&0: Tom && Jerry");
    EXPECT_EQ(top[0].kind, Entry::Kind::Command);
    EXPECT_EQ(top[0].id, 5);
    EXPECT_EQ(top[1].kind, Entry::Kind::Separator);
    EXPECT_EQ(top[2].kind, Entry::Kind::Note);
    EXPECT_FALSE(top[2].enabled);
    EXPECT_EQ(top[3].kind, Entry::Kind::Submenu);
    EXPECT_EQ(top[3].submenu, 1);
    // The lone byte E9 comes out as U+00E9, which is C3 A9 in UTF-8.
    EXPECT_EQ(top[4].text, QString::fromUtf8("Bar \xC3\xA9"));
    EXPECT_EQ(top[4].column, Entry::Column::NewWithBar);
    EXPECT_EQ(top[5].column, Entry::Column::NewWithoutBar);
    EXPECT_EQ(tree[1].entries[0].id, 7);

    // Shown: the breaks are columns side by side.
    const ColumnMenu menu(tree, 0);
    // Two breaks among six entries make three columns: the one opened by "Bar" has a bar before
    // it, the one opened by "soft" has none.
    EXPECT_EQ(menu.columnCount(), 3);
    EXPECT_TRUE(menu.barBefore(1));
    EXPECT_FALSE(menu.barBefore(2));
}

TEST(QtFolderMenuPopup, TheChosenEntrysIdComesBack) {
    QtFolderMenuPopup popup;
    const MenuMetrics metrics = popup.metrics();
    EXPECT_GT(metrics.screenHeight, 0);
    EXPECT_LT(metrics.menuFontHeight, 0);
    EXPECT_GT(metrics.itemHeight, 0);

    for (const bool choose : {true, false}) {
        // show() returns only once the menu is closed, so the key press is queued first and runs
        // inside the popup's event loop.
        QTimer::singleShot(0, [choose] {
            auto* open = qobject_cast<ColumnMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(open, nullptr);
            // The key 0 is the mnemonic of "Tom & Jerry", whose id is 5; Escape closes the menu
            // without a choice, which gives nullopt.
            QTest::keyClick(open, choose ? Qt::Key_0 : Qt::Key_Escape);
        });
        EXPECT_EQ(popup.show(sampleMenus(), 0), choose ? std::optional<int>(5) : std::nullopt);
    }
}

// Forty files in columns of 22, as the Start-menu pick builds them, with the metrics the popup
// reports: two columns, each within the screen.
TEST(QtFolderMenuPopup, FortyEntriesInColumnsOfTwentyTwoFitTheScreen) {
    FakePlatform platform;
    for (int i = 0; i < 40; ++i) {
        // Numbers from 100 to 139 keep all names the same length.
        platform.addEntry("/start", {"Program " + std::to_string(100 + i) + ".exe",
                                     FolderEntry::Kind::File, 0, 0});
    }
    QtFolderMenuPopup popup;
    FolderMenuBuilder builder;
    builder.begin(1);
    const int top = builder.build(platform, "/start", "autocol 22", popup.metrics());
    // Forty entries at 22 to a column fill one column with 22 and a second with 18.
    const ColumnMenu menu(QtFolderMenuPopup::columnTree(builder.menus()), top);
    EXPECT_EQ(menu.columnCount(), 2);
    EXPECT_TRUE(menu.barBefore(1));
    EXPECT_LE(menu.sizeHint().height(), popup.metrics().screenHeight);
    // The limit is 23 rows plus 20 pixels, room for 22 rows and the frame; one column of forty
    // rows would exceed it.
    EXPECT_LT(menu.sizeHint().height(), menu.entryRect(0).height() * 23 + 20);
    // The rows the builder allows fit the screen at the height the entries are drawn.
    EXPECT_EQ(popup.metrics().itemHeight, menu.entryRect(0).height());
}

TEST(QtFolderMenuPopup, EntriesShowTheirPictures) {
    Item file = command("notes.txt", 3);
    file.icon = IconSource::shellIcon("/tmp/notes.txt", false, true);
    Item folder = ofType(Item::Type::Submenu, "Games", 1);
    folder.icon = IconSource::shellIcon("/tmp", true, true);
    const std::vector<FolderMenu> menus{FolderMenu{{file, folder, command("plain", 4)}},
                                        FolderMenu{{command("chess", 7)}}};
    // The provider is asked with the index of the menu and then that of the entry; an entry
    // without an icon, or a menu index past the end such as 5, gives a null picture.
    const ColumnMenu::IconProvider icons = QtFolderMenuPopup::iconProvider(menus);
    EXPECT_FALSE(icons(0, 0).isNull());
    EXPECT_FALSE(icons(0, 1).isNull());
    EXPECT_TRUE(icons(0, 2).isNull());
    EXPECT_TRUE(icons(1, 0).isNull());
    EXPECT_TRUE(icons(5, 0).isNull());
}

TEST(IconPicture, PicturesComeFromFilesTheThemeOrTheFileType) {
    test::TempDir dir;
    QImage image(16, 16, QImage::Format_ARGB32);
    // A new QImage has undefined pixels until it is filled.
    image.fill(Qt::red);
    const std::string png = dir.file("red.png");
    ASSERT_TRUE(image.save(QString::fromStdString(png)));

    IconSource file;
    file.kind = IconSource::Kind::FileIcon;
    file.path = png;
    EXPECT_FALSE(iconPicture(file).isNull());
    file.index = 1; // a single picture holds no second icon
    EXPECT_TRUE(iconPicture(file).isNull());

    // A folder needs no picture file of its own: its path and the folder mark are enough.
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
