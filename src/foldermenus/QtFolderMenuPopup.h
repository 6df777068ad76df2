#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include "foldermenus/FolderMenuPopup.h"

class QMenu;

namespace tarn {

// Folder menus as Qt popup menus at the mouse position. Qt menus have no column breaks of
// their own: a break with a bar shows as a separator line, one without as nothing, and a menu
// taller than the screen is wrapped into columns by Qt itself.
class QtFolderMenuPopup : public FolderMenuPopup {
public:
    explicit QtFolderMenuPopup(QWidget* parent = nullptr) : parent_(parent) {}

    MenuMetrics metrics() override;
    std::optional<int> show(const std::vector<FolderMenu>& menus, int top) override;
    void beep() override;

    // The menu tree of menus[top]; each command's action holds its id as data. The caller owns
    // the menu. Submenus that would lead back into a menu already open are left out.
    static QMenu* createMenu(const std::vector<FolderMenu>& menus, int top, QWidget* parent);
    // An item's text for a Qt menu: the label's own "&" doubled, the mnemonic's kept.
    static QString actionText(const FolderMenu::Item& item);

private:
    QPointer<QWidget> parent_;
};

} // namespace tarn
