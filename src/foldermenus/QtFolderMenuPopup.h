#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include "foldermenus/FolderMenuPopup.h"
#include "ui/ColumnMenu.h"

namespace tarn {

// Folder menus as column menus at the mouse position: the column breaks of the menus are real
// columns, with a bar between them where the break asks for one.
class QtFolderMenuPopup : public FolderMenuPopup {
public:
    explicit QtFolderMenuPopup(QWidget* parent = nullptr) : parent_(parent) {}

    MenuMetrics metrics() override;
    std::optional<int> show(const std::vector<FolderMenu>& menus, int top) override;
    void beep() override;

    // The menus as the column menu shows them; each command carries its id.
    static ColumnMenu::Tree columnTree(const std::vector<FolderMenu>& menus);
    // The pictures of the entries, made only for the menus that are shown.
    static ColumnMenu::IconProvider iconProvider(const std::vector<FolderMenu>& menus);
    // An item's text for a menu: the label's own "&" doubled, the mnemonic's kept.
    static QString actionText(const FolderMenu::Item& item);

private:
    QPointer<QWidget> parent_;
};

} // namespace tarn
