/*
 * Builds the widgets of the list page and keeps them in step with a CommandListsForm, which makes
 * the decisions. Operations that change records go through act(), which informs the history, runs
 * the model operation, copies the model back to the widgets with sync() and then emits edited. The
 * syncing_ flag keeps signals caused by that copying from being taken for user input. Mouse and
 * key events of the item list are caught in eventFilter() and become a drag, whose state lives in
 * the model while the timer, cursor and last pointer position live here.
 */
#include "lists/CommandListsTab.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>

#include "commands/QtPopupMenu.h"
#include "lists/CommandItemTableModel.h"
#include "session/ConfigSession.h"
#include "shared/UserInterface.h"
#include "ui/AnsiText.h"
#include "ui/DialogSetup.h"
#include "ui/DialogUnits.h"
#include "ui/FilterField.h"
#include "ui/ListRowDelegate.h"
#include "ui/ReportListView.h"

namespace tarn {

namespace {

// The layouts, in dialog units: the small one 336 units wide, the large one 464. The large
// one has a wider item list; the buttons keep to the right edge.
struct Layout {
    int listWidth;
    int buttonsLeft;
};

// Each layout keeps the same margins. In the small one the list runs from 7 to 7 + 262 = 269, the
// buttons start 6 units later at 275 and end at 275 + 54 = 329, which leaves 7 of the 336 units.
// The large one ends at 403 + 54 = 457 of 464.
constexpr Layout kSmall{262, 275};
constexpr Layout kLarge{390, 403};
constexpr int kButtonWidth = 54;
constexpr int kListTop = 48;
constexpr int kListHeight = 152;

} // namespace

CommandListsTab::CommandListsTab(ConfigSession& session, bool large, bool wizard, QWidget* parent)
    : SheetPage(session, QString::fromLatin1(wizard ? kWizardCaption : kCaption), kTemplates, large,
                parent),
      wizard_(wizard),
      model_(session.config(), session.values(), session.platform(), session.ui(), wizard) {
    // The model gets its callbacks before build() makes the widgets they use. That works because
    // they run only when the model calls them, so no operation that needs list_ may be started
    // before build() has returned.
    model_.setImages(&images_);
    model_.setDialogParent(this);
    model_.setPointerColumn([this] { return columnUnderPointer(); });
    // This runs in the middle of an operation, ahead of the sync() at the end of act(), so a newly
    // added item already has its row while its dialog is open.
    model_.setBeforeDialog([this] { sync(); });
    build();
    scrollTimer_.setInterval(kScrollInterval);
    connect(&scrollTimer_, &QTimer::timeout, this, &CommandListsTab::scrollTick);
}

// Defined here, where CommandItemTableModel is a complete type, as destroying the object held by
// items_ requires.
CommandListsTab::~CommandListsTab() = default;

// Widgets come first, then the tab order, the wizard's changes and last the connections, so
// nothing set up here reaches the model as a user action.
void CommandListsTab::build() {
    const DialogUnits du(font());
    const Layout layout = large() ? kLarge : kSmall;

    listLabel_ = new QLabel(tr("Lis&t:"), this);
    listLabel_->setGeometry(du.rect(7, 9, 18, 8));
    selector_ = new QComboBox(this);
    selector_->setObjectName(QStringLiteral("listSelector"));
    selector_->setGeometry(du.rect(27, 7, 104, 12));
    selector_->setMaxVisibleItems(30);
    listLabel_->setBuddy(selector_);

    auto button = [&](const QString& caption, const char* name, QRect where) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(where);
        // With auto-default on, Enter in a dialog could press one of these buttons. Enter in the
        // item list is meant to edit the selected item.
        b->setAutoDefault(false);
        return b;
    };
    newList_ = button(tr("&New list"), "newList", du.rect(137, 6, 50, dlu::kButtonHeight));
    properties_ =
        button(tr("&Properties ..."), "properties", du.rect(191, 6, 62, dlu::kButtonHeight));
    deleteList_ = button(tr("Delete list"), "deleteList", du.rect(257, 6, 50, dlu::kButtonHeight));

    showAsBar_ = new QCheckBox(tr("Show as bar"), this);
    showAsBar_->setObjectName(QStringLiteral("showAsBar"));
    showAsBar_->setGeometry(du.rect(27, 23, 80, 10));
    barAndTrayLabel_ = new QLabel(
        tr("Select Bar to change initial bar.  Select Tray to work with tray icons.  "), this);
    barAndTrayLabel_->setObjectName(QStringLiteral("barAndTrayLabel"));
    // Reaches from the left margin to the right edge of the button column, across the places of
    // the check box and the filter field. Those two are therefore hidden whenever this label is
    // visible.
    barAndTrayLabel_->setGeometry(du.rect(7, 24, layout.buttonsLeft + kButtonWidth - 7, 8));
    barAndTrayLabel_->setVisible(false);

    // Right of "Show as bar", over the item list. It has no label of its own, so it takes no
    // mnemonic from the page.
    filter_ = new FilterField(this);
    // The right edge meets that of the item list: in the small layout 137 + 262 - 130 = 269, which
    // is 7 + 262.
    filter_->setGeometry(du.rect(137, 21, layout.listWidth - 130, 12));

    entryLabel_ = new QLabel(
        tr("Se&lect entry and then use controls at right.  Or double click to edit."), this);
    entryLabel_->setGeometry(du.rect(7, 37, layout.listWidth, 8));

    list_ = new ReportListView(this);
    list_->setObjectName(QStringLiteral("itemList"));
    list_->setGeometry(du.rect(7, kListTop, layout.listWidth, kListHeight));
    items_ = std::make_unique<CommandItemTableModel>(model_, images_);
    // setModel() gives the view a new selection model, so the connection to selectionChanged
    // further down must be made after this call.
    list_->setModel(items_.get());
    filter_->setList(list_);
    entryLabel_->setBuddy(list_);
    // Both objects are needed: a scroll area gets its mouse events on the viewport, but key and
    // focus events on the view itself.
    list_->viewport()->installEventFilter(this);
    list_->installEventFilter(this);

    const int x = layout.buttonsLeft;
    addBefore_ =
        button(tr("Add &before"), "addBefore", du.rect(x, 48, kButtonWidth, dlu::kButtonHeight));
    addAfter_ =
        button(tr("Add &after"), "addAfter", du.rect(x, 65, kButtonWidth, dlu::kButtonHeight));
    edit_ = button(tr("&Edit"), "edit", du.rect(x, 82, kButtonWidth, dlu::kButtonHeight));
    delete_ = button(tr("&Delete"), "delete", du.rect(x, 99, kButtonWidth, dlu::kButtonHeight));
    move_ = button(tr("Move..."), "move", du.rect(x, 116, kButtonWidth, dlu::kButtonHeight));
    copy_ = button(tr("Copy..."), "copy", du.rect(x, 133, kButtonWidth, dlu::kButtonHeight));
    apply_ = button(tr("Appl&y"), "apply", du.rect(x, 160, kButtonWidth, dlu::kButtonHeight));
    setup_ = button(tr("&Setup ..."), "setup", du.rect(x, 186, kButtonWidth, dlu::kButtonHeight));

    // Tab goes through the controls as they stand on the page.
    QWidget* order[] = {selector_, newList_, properties_, deleteList_, showAsBar_,
                        filter_,   list_,    addBefore_,  addAfter_,   edit_,
                        delete_,   move_,    copy_,       apply_,      setup_};
    // setTabOrder() links two neighbours at a time, so the 15 controls need 14 calls, each
    // starting with the widget that ended the one before.
    for (std::size_t i = 0; i + 1 < std::size(order); ++i) {
        setTabOrder(order[i], order[i + 1]);
    }

    // The three controls are disabled as well as hidden, and updateControls() leaves their enabled
    // state alone in the wizard, so they stay off for the life of the page.
    if (wizard_) {
        for (QWidget* w : {static_cast<QWidget*>(showAsBar_), static_cast<QWidget*>(deleteList_),
                           static_cast<QWidget*>(newList_)}) {
            w->setEnabled(false);
            w->setVisible(false);
        }
        barAndTrayLabel_->setVisible(true);
        // The wizard offers two short lists, and its label takes the room of the field.
        filter_->setEnabled(false);
        filter_->setVisible(false);
    }

    connect(filter_, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!syncing_) {
            model_.setFilter(toAnsi(text));
            sync();
        }
    });
    // activated is emitted only for a choice by the user, not for clear() or setCurrentIndex(), so
    // this handler needs no syncing_ check. Showing another list changes no record and therefore
    // does not go through act().
    connect(selector_, &QComboBox::activated, this, [this](int entry) {
        model_.selectEntry(entry);
        sync();
    });
    connect(newList_, &QPushButton::clicked, this,
            [this] { act(tr("New list"), [this] { model_.newList(); }); });
    connect(properties_, &QPushButton::clicked, this,
            [this] { act(tr("List properties"), [this] { model_.properties(); }); });
    connect(deleteList_, &QPushButton::clicked, this,
            [this] { act(tr("Delete list"), [this] { model_.deleteList(); }); });
    // clicked is not emitted by setChecked(), so updateControls() can set the box without coming
    // back here. Keys::Stay leaves the focus on the box, since normally the user goes on from
    // there.
    connect(showAsBar_, &QCheckBox::clicked, this, [this](bool checked) {
        act(
            tr("Show as bar"), [this, checked] { model_.setShowAsBar(checked); }, -1, Keys::Stay);
    });
    connect(addBefore_, &QPushButton::clicked, this,
            [this] { act(tr("Add item"), [this] { model_.addItem(false); }); });
    connect(addAfter_, &QPushButton::clicked, this,
            [this] { act(tr("Add item"), [this] { model_.addItem(true); }); });
    connect(edit_, &QPushButton::clicked, this,
            [this] { act(tr("Edit item"), [this] { model_.editSelected(0); }); });
    connect(delete_, &QPushButton::clicked, this,
            [this] { act(tr("Delete item"), [this] { model_.deleteItem(); }); });
    connect(move_, &QPushButton::clicked, this, [this] { showTransferMenu(true); });
    connect(copy_, &QPushButton::clicked, this, [this] { showTransferMenu(false); });
    connect(setup_, &QPushButton::clicked, this, [this] {
        act(tr("Defaults for all bars and menus"), [this] { model_.barDefaults(); });
    });
    connect(apply_, &QPushButton::clicked, this, [this] { session().applyChanges(); });

    // The view already shows the new selection, so only the model and the buttons have to follow;
    // a full sync() is not needed.
    connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!syncing_) {
            model_.selectRow(list_->selectedRow());
            updateControls();
        }
    });
    connect(list_, &ReportListView::rowDoubleClicked, this, [this](int row, QPoint pos) {
        // The column comes from the position of the double click itself, not from where the
        // pointer is by the time the dialog opens.
        const int command = CommandListsForm::columnAt(
            list_->contentX(pos.x()), {list_->columnWidth(0), list_->columnWidth(1),
                                       list_->columnWidth(2), list_->columnWidth(3)});
        model_.selectRow(row);
        act(tr("Edit item"),
            [this, row, command] { model_.editItem(model_.itemOfRow(row), command, false); });
    });
    connect(list_, &ReportListView::contextMenuAt, this,
            [this](int row, QPoint pos, QPoint global) {
                // A click beside the rows selects nothing here; the menu then works on whatever
                // item the model has selected.
                if (row >= 0) {
                    model_.selectRow(row);
                }
                updateControls();
                showRowMenu(pos, global);
            });
    connect(list_, &ReportListView::deletePressed, this,
            [this] { act(tr("Delete item"), [this] { model_.deleteItem(); }); });
    connect(list_, &ReportListView::enterPressed, this,
            [this] { act(tr("Edit item"), [this] { model_.editSelected(0); }); });
}

// The order matters: the history must see the lists before the operation changes them, and the
// rows must be up to date before the keys go to the selected one. `alsoList` is the second list an
// operation changes, or -1. edited is emitted after every run, also when a dialog was cancelled,
// so it does not prove that a record changed.
void CommandListsTab::act(const QString& action, const std::function<void()>& operation,
                          int alsoList, Keys keys) {
    // The items of the list shown (and of a list an item goes to) are about to change.
    session().history().watchLists(session().config(), {model_.selectedList(), alsoList});
    operation();
    sync();
    // After a dialog the keys (Delete, typing, Ctrl+Z) go to the item list and its selected
    // row, not to the button or nothing that had them before.
    if (keys == Keys::ToItemList) {
        giveKeysBackTo(list_);
    } else if (isVisible() && !window()->isActiveWindow()) {
        // The focus is left as it is, but a question opened by the operation may have taken the
        // activation from this window.
        window()->activateWindow();
    }
    emit edited(action);
}

// Bypasses act(), because the records have already changed: the history is not told to watch
// anything and edited is not emitted.
void CommandListsTab::refill(int list, int item) {
    model_.showChange(list, item);
    sync();
}

void CommandListsTab::setDialogs(ListEditDialogs* dialogs) {
    model_.setDialogs(dialogs);
    updateControls();
}

void CommandListsTab::setColumnWidths() {
    const CommandListsForm::ColumnWidths widths = CommandListsForm::columnWidths(
        list_->columnRoom(), session().config().task.get(TaskInfo::wideLeftCommandColumn) != 0);
    for (int c = 0; c < CommandListsForm::kColumns; ++c) {
        list_->setColumnWidth(c, widths[static_cast<std::size_t>(c)]);
    }
}

// Goes from screen to viewport to list coordinates, the ones columnAt() expects. While
// pointerOverride_ is set it stands in for the real pointer.
int CommandListsTab::columnUnderPointer() const {
    const QPoint global = pointerOverride_ ? *pointerOverride_ : QCursor::pos();
    const QPoint pos = list_->viewport()->mapFromGlobal(global);
    return CommandListsForm::columnAt(list_->contentX(pos.x()),
                                      {list_->columnWidth(0), list_->columnWidth(1),
                                       list_->columnWidth(2), list_->columnWidth(3)});
}

void CommandListsTab::onSetActive() {
    // Only the first activation sets the widths; later ones leave the columns as they are.
    if (!columnsMade_) {
        columnsMade_ = true;
        setColumnWidths();
    }
    // Must precede activate(), which refills the rows that a running drag refers to.
    cancelDrag();
    const CommandListsForm::Activation activation = model_.activate();
    sync();
    if (activation.showBarAndTrayMessage || activation.startRequest) {
        // Once the tab has appeared.
        QTimer::singleShot(0, this, [this, activation] { afterShown(activation); });
    }
}

void CommandListsTab::afterShown(const CommandListsForm::Activation& activation) {
    if (activation.showBarAndTrayMessage) {
        session().ui().showTitledMessage(CommandListsForm::kBarAndTrayTitle,
                                         CommandListsForm::kBarAndTrayMessage);
    }
    if (activation.startRequest) {
        act(tr("Edit item"),
            [this, activation] { model_.runStartRequest(*activation.startRequest); });
    }
}

bool CommandListsTab::onKillActive() {
    // Must come before leave(). The model ends a drag there too, and cancelDrag() would then find
    // none running and leave the drag cursor on the list.
    cancelDrag();
    model_.leave();
    return true;
}

// Copies the model to the widgets, never the other way. The flag is a plain bool, so a nested call
// would clear it too early: nothing between setting and clearing it may lead back here.
void CommandListsTab::sync() {
    syncing_ = true;
    if (selectorVersion_ != model_.selectorVersion()) {
        selectorVersion_ = model_.selectorVersion();
        selector_->clear();
        for (int e = 0; e < static_cast<int>(model_.selector().size()); ++e) {
            selector_->addItem(fromAnsi(model_.entryName(e)));
        }
    }
    // Follows the refill because a combo box makes its first added entry current by itself. An
    // index of -1 shows no entry.
    selector_->setCurrentIndex(model_.selectedEntry());
    list_->rowDelegate()->setIconsShown(model_.iconsShown());
    // Adding an item clears the filter.
    const QString filter = fromAnsi(model_.filter());
    // The comparison spares the user's typing: setText() moves the cursor to the end, which would
    // disturb an edit in the middle of the text.
    if (filter_->text() != filter) {
        filter_->setText(filter);
    }
    // The rows must be brought up to date before one is selected, because selectedRow() counts in
    // the new rows.
    items_->sync();
    list_->selectRow(model_.selectedRow());
    syncing_ = false;
    updateControls();
}

void CommandListsTab::updateControls() {
    const CommandListsForm::Controls c = model_.controls();
    if (!wizard_) {
        newList_->setEnabled(c.newList);
        deleteList_->setEnabled(c.deleteList);
        showAsBar_->setEnabled(c.showAsBar);
    }
    showAsBar_->setChecked(c.showAsBarChecked);
    properties_->setEnabled(c.properties);
    // The notes are empty below the limits, which also removes a tip set earlier.
    newList_->setToolTip(fromAnsi(c.newListNote));
    addBefore_->setEnabled(c.add);
    addAfter_->setEnabled(c.add);
    addBefore_->setToolTip(fromAnsi(c.addNote));
    addAfter_->setToolTip(fromAnsi(c.addNote));
    edit_->setEnabled(c.edit);
    delete_->setEnabled(c.remove);
    move_->setEnabled(c.move);
    copy_->setEnabled(c.copy);
    setup_->setEnabled(c.setup);
}

void CommandListsTab::showTransferMenu(bool move) {
    if (model_.selectedItem() < 0) {
        return;
    }
    const std::optional<int> chosen =
        // List names are shown as the user wrote them, "&" included.
        QtPopupMenu::execColumns(model_.transferMenu(), this, QCursor::pos(),
                                 QtPopupMenu::Texts::AsWritten);
    if (chosen) {
        // Menu ids start at 1. Id 3 means entry 2, and selector[2] is the index of the list behind
        // it, which act() needs so that the history watches the destination besides the list
        // shown. It is looked up before the operation runs; an id out of range gives -1.
        const int entry = *chosen - 1;
        const auto& selector = model_.selector();
        const int destination = entry >= 0 && static_cast<std::size_t>(entry) < selector.size()
                                    ? selector[static_cast<std::size_t>(entry)]
                                    : -1;
        act(
            move ? tr("Move item") : tr("Copy item"),
            [this, entry, move] { model_.transferItem(entry, move); }, destination);
    }
}

void CommandListsTab::showRowMenu(QPoint viewportPos, QPoint globalPos) {
    const CommandListsForm::Controls c = model_.controls();
    QMenu menu(this);
    QAction* before = menu.addAction(tr("Add new before"));
    QAction* after = menu.addAction(tr("Add new after"));
    QAction* edit = menu.addAction(tr("Edit"));
    menu.addSeparator();
    QAction* remove = menu.addAction(tr("Delete"));
    before->setEnabled(c.add);
    after->setEnabled(c.add);
    if (!c.addNote.empty()) {
        // At the limit the entries do nothing; their tips say why.
        menu.setToolTipsVisible(true);
        before->setToolTip(fromAnsi(c.addNote));
        after->setToolTip(fromAnsi(c.addNote));
    }
    edit->setEnabled(c.edit);
    remove->setEnabled(c.remove);
    addUndoEntries(menu);
    const QAction* chosen = menu.exec(globalPos);
    if (chosen != before && chosen != after && chosen != edit && chosen != remove) {
        return; // nothing, or Undo or Redo, which the sheet carried out
    }
    // The column under the pointer is the one that was clicked.
    pointerOverride_ = list_->viewport()->mapToGlobal(viewportPos);
    if (chosen == before || chosen == after) {
        act(tr("Add item"), [this, &chosen, after] { model_.addItem(chosen == after); });
    } else if (chosen == edit) {
        act(tr("Edit item"), [this] { model_.editSelected(-1); });
    } else {
        act(tr("Delete item"), [this] { model_.deleteItem(); });
    }
    // Without this, later operations from the buttons would keep using the old click position.
    pointerOverride_.reset();
}

// Tells where a point over no row lies. With three rows of 20 pixels in a viewport 200 high,
// bottom is 60 and y = 75 is Below. In an empty list bottom is 0, so every y from 0 on is Below.
// When the last row is scrolled out of sight, the viewport height decides.
CommandListsForm::Outside CommandListsTab::outside(QPoint pos) const {
    if (pos.y() < 0) {
        return CommandListsForm::Outside::Above;
    }
    // Below the last row counts as below the rows, also in a list shorter than its window.
    const int rows = model_.rowCount();
    const int bottom =
        rows > 0 ? list_->rowViewportPosition(rows - 1) + list_->rowHeight(rows - 1) : 0;
    if (pos.y() >= list_->viewport()->height() || pos.y() >= bottom) {
        return CommandListsForm::Outside::Below;
    }
    return CommandListsForm::Outside::Neither;
}

void CommandListsTab::updateDragCursor(Qt::KeyboardModifiers modifiers) {
    Qt::CursorShape shape = Qt::DragMoveCursor;
    // A missing target outranks Ctrl: no copy is promised where nothing can be dropped.
    if (model_.dropTarget() < 0) {
        shape = Qt::ForbiddenCursor;
    } else if (modifiers & Qt::ControlModifier) {
        shape = Qt::DragCopyCursor;
    }
    list_->viewport()->setCursor(shape);
}

void CommandListsTab::dragMove(QPoint pos, Qt::KeyboardModifiers modifiers) {
    // Kept for scrollTick(), which has no mouse event to take a position from.
    lastDragPos_ = pos;
    const int before = model_.dropTarget();
    // Three cases: start the timer, stop it when the model no longer wants it, or leave a running
    // one untouched so that further moves do not restart its interval.
    if (model_.dragMoved(list_->rowAtPoint(pos))) {
        scrollTimer_.start();
    } else if (!model_.scrollTimerArmed()) {
        scrollTimer_.stop();
    }
    // The target is shown in the rows, so both the one that lost it and the one that gained it are
    // redrawn.
    if (before != model_.dropTarget()) {
        items_->rowChanged(model_.rowOfItem(before));
        items_->rowChanged(model_.rowOfItem(model_.dropTarget()));
    }
    updateDragCursor(modifiers);
}

// Serves a pointer that is held still: after each scroll step another row may lie under the same
// point, which the next tick then looks up. The step is taken after dragTick(), so the target of
// this tick belongs to the rows as they stood before it.
void CommandListsTab::scrollTick() {
    const int before = model_.dropTarget();
    const CommandListsForm::Outside where =
        model_.dragTick(list_->rowAtPoint(lastDragPos_), outside(lastDragPos_));
    if (where == CommandListsForm::Outside::Below) {
        list_->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    } else if (where == CommandListsForm::Outside::Above) {
        list_->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    }
    if (!model_.scrollTimerArmed()) {
        scrollTimer_.stop();
    }
    if (before != model_.dropTarget()) {
        items_->rowChanged(model_.rowOfItem(before));
        items_->rowChanged(model_.rowOfItem(model_.dropTarget()));
    }
    updateDragCursor(QApplication::keyboardModifiers());
}

void CommandListsTab::finishDrag(bool copy) {
    // The timer stops before the model ends the drag, so no tick can arrive for a drag that is
    // over.
    scrollTimer_.stop();
    list_->viewport()->unsetCursor();
    act(copy ? tr("Drag copy of item") : tr("Drag item"), [this, copy] { model_.endDrag(copy); });
}

// Can be called at any time, with or without a drag. Clearing pressed_ keeps a button that is
// still held down from starting a new drag with the next move.
void CommandListsTab::cancelDrag() {
    pressed_ = false;
    scrollTimer_.stop();
    if (model_.dragging()) {
        // Read before the model drops it, to know which row has to be redrawn without its mark.
        const int target = model_.dropTarget();
        model_.cancelDrag();
        list_->viewport()->unsetCursor();
        items_->rowChanged(model_.rowOfItem(target));
    }
}

// Returning true keeps an event from the view. The press is passed on so that the view selects the
// row; moves and the release are kept back during a drag, or the view would change its selection
// along the way.
bool CommandListsTab::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list_->viewport()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* e = static_cast<QMouseEvent*>(event);
            if (e->button() == Qt::LeftButton) {
                pressPos_ = e->position().toPoint();
                pressed_ = list_->rowAtPoint(pressPos_) >= 0;
            }
            break;
        }
        case QEvent::MouseMove: {
            auto* e = static_cast<QMouseEvent*>(event);
            const QPoint pos = e->position().toPoint();
            if (model_.dragging()) {
                dragMove(pos, e->modifiers());
                return true;
            }
            // A small movement is still a click. With a drag distance of 10, moving 6 across and 4
            // down is just enough.
            if (pressed_ && (e->buttons() & Qt::LeftButton) &&
                (pos - pressPos_).manhattanLength() >= QApplication::startDragDistance()) {
                // One press gets one attempt. If beginDrag() refuses, as it does while a filter is
                // set, the following moves go to the view as usual.
                pressed_ = false;
                // The press selected the row; a drag of it begins.
                model_.selectRow(list_->selectedRow());
                if (model_.beginDrag()) {
                    dragMove(pos, e->modifiers());
                    return true;
                }
            }
            break;
        }
        case QEvent::MouseButtonRelease: {
            auto* e = static_cast<QMouseEvent*>(event);
            if (e->button() == Qt::LeftButton) {
                pressed_ = false;
                if (model_.dragging()) {
                    // Ctrl counts at the moment of release, whatever it was during the drag.
                    finishDrag(e->modifiers() & Qt::ControlModifier);
                    return true;
                }
            }
            break;
        }
        default:
            break;
        }
    } else if (watched == list_ && model_.dragging()) {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            auto* e = static_cast<QKeyEvent*>(event);
            // Taking the key here keeps Escape from also closing the dialog around the page.
            // sync() then puts the selection back on the model's item.
            if (event->type() == QEvent::KeyPress && e->key() == Qt::Key_Escape) {
                cancelDrag();
                sync();
                return true;
            }
            if (e->key() == Qt::Key_Control) {
                // The state is taken from the press or release of Ctrl itself, so the cursor
                // changes without waiting for a mouse move.
                updateDragCursor(event->type() == QEvent::KeyPress ? Qt::ControlModifier
                                                                   : Qt::NoModifier);
            }
            return true; // no keyboard selection while the row is carried
        }
        case QEvent::FocusOut:
        case QEvent::Hide:
            // Once the list has lost the focus or is hidden, the release may never arrive, so the
            // drag ends without a change. The event still goes on to the view.
            cancelDrag();
            sync();
            break;
        default:
            break;
        }
    }
    return SheetPage::eventFilter(watched, event);
}

} // namespace tarn
