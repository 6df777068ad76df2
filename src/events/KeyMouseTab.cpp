#include "events/KeyMouseTab.h"

#include <algorithm>

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMenu>
#include <QPushButton>

#include "events/EditHotKeyMouseActionDialog.h"
#include "events/EditHotKeyMouseActionForm.h"
#include "events/HotKeyEditing.h"
#include "events/KeyMouseSetupDialog.h"
#include "events/KeyMouseTableModel.h"
#include "session/ConfigSession.h"
#include "session/ListTabHead.h"
#include "ui/AnsiText.h"
#include "ui/DialogSetup.h"
#include "ui/DialogUnits.h"
#include "ui/FilterField.h"
#include "ui/ListRowDelegate.h"
#include "ui/NativeKeyMap.h"
#include "ui/ReportListView.h"

namespace tarn {

namespace {

// The names of the undo steps.
constexpr const char* kNewAction = "New hot key";
constexpr const char* kEditAction = "Edit hot key";
constexpr const char* kDeleteAction = "Delete hot key";

// Dialog units.
constexpr int kFilterTop = 19;
constexpr int kListTop = 34;

} // namespace

// The tab's dialogs on Qt, modal over the page.
class KeyMouseTab::Dialogs : public KeyMouseDialogs {
public:
    explicit Dialogs(KeyMouseTab& page) : page_(page) {}

    bool editHotKey(HotKeyRecord& key, std::size_t index, bool) override {
        ConfigSession& session = page_.session();
        Configuration& config = session.config();
        const CommandEntryServices services = commandEntryServices(session, &page_);
        EditHotKeyMouseActionForm model(key, config.hotKeys, index, page_.table_,
                                        HotKeyEditing::charThenKeyCharacter(config.alarm),
                                        services);
        model.open();
        bool confirmed = false;
        {
            EditHotKeyMouseActionDialog dialog(model, config, &session.platform(), &page_);
            confirmed = dialog.exec() == QDialog::Accepted;
        }
        model.close();
        page_.giveKeysBack();
        return confirmed;
    }

    bool keyMouseSetup() override {
        ConfigSession& session = page_.session();
        bool confirmed = false;
        {
            page_.readKeyboardLayout();
            KeyMouseSetupDialog dialog(session.config(), session.ui(), page_.layout_, &page_);
            confirmed = dialog.exec() == QDialog::Accepted;
        }
        page_.giveKeysBack();
        return confirmed;
    }

private:
    KeyMouseTab& page_;
};

KeyMouseTab::KeyMouseTab(ConfigSession& session, bool large, QWidget* parent)
    : SheetPage(session, QString::fromLatin1(kCaption), kTemplates, large, parent),
      model_(session.config(), table_), dialogs_(std::make_unique<Dialogs>(*this)) {
    model_.setDialogs(dialogs_.get());

    const DialogUnits du(font());
    const ListTabHead head = addListTabHead(
        this, du,
        QStringLiteral("Se&lect entry and then use controls at right.  Or double click to edit."),
        9, kListTop, QStringLiteral("keyList"));
    list_ = head.list;
    rows_ = std::make_unique<KeyMouseTableModel>(model_);
    list_->setModel(rows_.get());
    list_->rowDelegate()->setIconsShown(true);
    list_->rowDelegate()->setOverlayImages({KeyMouseTableModel::sameBindingOverlay()});
    list_->horizontalHeader()->setSectionsClickable(true);
    // Between the caption and the list. It has no label of its own, so it takes no mnemonic
    // from the page.
    filter_ = new FilterField(this);
    filter_->setGeometry(du.rect(dlu::kMargin, kFilterTop, head.buttonLeft - 2 * dlu::kMargin, 12));
    filter_->setList(list_);

    auto button = [&](const QString& caption, const char* name, int top) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(du.rect(head.buttonLeft, top, dlu::kButtonWidth, dlu::kButtonHeight));
        b->setAutoDefault(false);
        return b;
    };
    new_ = button(QStringLiteral("&New"), "new", kFilterTop);
    edit_ = button(QStringLiteral("&Edit"), "edit", kFilterTop + 18);
    delete_ = button(QStringLiteral("&Delete"), "delete", kFilterTop + 36);
    apply_ = button(QStringLiteral("&Apply"), "apply", kFilterTop + 72);
    setup_ =
        button(QStringLiteral("&Setup ..."), "setup", kHeight - dlu::kMargin - dlu::kButtonHeight);
    // Tab goes through the controls as they stand on the page.
    QWidget* order[] = {filter_, list_, new_, edit_, delete_, apply_, setup_};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i) {
        setTabOrder(order[i], order[i + 1]);
    }

    // The sort column is stored with the configuration: a click is a step of its own.
    connect(filter_, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!syncing_) {
            model_.setFilter(toAnsi(text));
            sync();
        }
    });
    connect(list_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        act("Sort hot keys", [this, column] { model_.headingClicked(column); });
    });
    connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!syncing_) {
            model_.selectRow(list_->selectedRow());
            updateControls();
        }
    });
    connect(list_, &ReportListView::rowDoubleClicked, this, [this](int row, QPoint) {
        model_.selectRow(row);
        act(kEditAction, [this] { model_.editSelected(); });
    });
    connect(list_, &ReportListView::contextMenuAt, this, [this](int row, QPoint, QPoint global) {
        if (row >= 0) {
            model_.selectRow(row);
        }
        updateControls();
        showRowMenu(global);
    });
    connect(list_, &ReportListView::deletePressed, this,
            [this] { act(kDeleteAction, [this] { model_.deleteSelected(); }); });
    connect(list_, &ReportListView::enterPressed, this,
            [this] { act(kEditAction, [this] { model_.editSelected(); }); });
    connect(new_, &QPushButton::clicked, this,
            [this] { act(kNewAction, [this] { model_.add(); }); });
    connect(edit_, &QPushButton::clicked, this,
            [this] { act(kEditAction, [this] { model_.editSelected(); }); });
    connect(delete_, &QPushButton::clicked, this,
            [this] { act(kDeleteAction, [this] { model_.deleteSelected(); }); });
    connect(apply_, &QPushButton::clicked, this, [this] { this->session().applyChanges(); });
    connect(setup_, &QPushButton::clicked, this,
            [this] { act("Key/Mouse setup", [this] { model_.setup(); }); });
    updateControls();
}

KeyMouseTab::~KeyMouseTab() = default;

void KeyMouseTab::giveKeysBack() {
    giveKeysBackTo(list_);
}

void KeyMouseTab::setColumnWidths() {
    auto widths = HotKeyEditing::columnWidths(list_->columnRoom());
    // The mark of a key bound twice sits before the "Mod" text: the room for it comes from the
    // widest column, so that "Mod" keeps the room for its text.
    const int mark = list_->rowDelegate()->labelLeft(0);
    const int moved = std::min(mark, widths[HotKeyEditing::CommandColumn]);
    widths[HotKeyEditing::ModColumn] += moved;
    widths[HotKeyEditing::CommandColumn] -= moved;
    for (int c = 0; c < HotKeyEditing::kColumns; ++c) {
        list_->setColumnWidth(c, widths[static_cast<std::size_t>(c)]);
    }
}

void KeyMouseTab::readKeyboardLayout() {
    if (layoutRead_) {
        return;
    }
    layoutRead_ = true;
    // The punctuation keys as the display's keyboard has them (a US one where the keyboard
    // cannot be asked), once for the run, and only when the tab is first shown: asking the
    // display for its keyboard map has no place in the editor's start-up.
    layout_ = NativeKeyMap::current().layout();
    table_.translateCharacters([this](char c) { return layout_.keyOf(c); });
}

void KeyMouseTab::onSetActive() {
    readKeyboardLayout();
    if (!columnsMade_) {
        columnsMade_ = true;
        setColumnWidths();
    }
    model_.activate();
    sync();
}

QLineEdit* KeyMouseTab::filterField() const {
    return filter_;
}

void KeyMouseTab::sync() {
    syncing_ = true;
    // Adding a key clears the filter.
    const QString filter = fromAnsi(model_.filter());
    if (filter_->text() != filter) {
        filter_->setText(filter);
    }
    rows_->sync();
    list_->selectRow(model_.selectedRow());
    syncing_ = false;
    updateControls();
}

void KeyMouseTab::updateControls() {
    const KeyMouseForm::Controls c = model_.controls();
    new_->setEnabled(c.add);
    edit_->setEnabled(c.edit);
    delete_->setEnabled(c.remove);
}

void KeyMouseTab::showRowMenu(QPoint globalPos) {
    const KeyMouseForm::Controls c = model_.controls();
    QMenu menu(this);
    QAction* add = menu.addAction(QStringLiteral("Add"));
    QAction* edit = menu.addAction(QStringLiteral("Edit"));
    menu.addSeparator();
    QAction* remove = menu.addAction(QStringLiteral("Delete"));
    add->setEnabled(c.add);
    edit->setEnabled(c.edit);
    remove->setEnabled(c.remove);
    addUndoEntries(menu);
    const QAction* chosen = menu.exec(globalPos);
    if (chosen == add) {
        act(kNewAction, [this] { model_.add(); });
    } else if (chosen == edit) {
        act(kEditAction, [this] { model_.editSelected(); });
    } else if (chosen == remove) {
        act(kDeleteAction, [this] { model_.deleteSelected(); });
    } else {
        sync();
    }
}

void KeyMouseTab::act(const char* action, const std::function<void()>& operation) {
    operation();
    sync();
    // Nothing changed (a cancelled dialog): the sheet takes no step.
    emit edited(QString::fromLatin1(action));
}

} // namespace tarn
