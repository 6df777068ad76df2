#include "session/SheetPage.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>

#include "commands/QtCommandEntryServices.h"
#include "session/ConfigSession.h"
#include "ui/DialogUnits.h"
#include "ui/RecordBinding.h"

namespace tarn {

SheetPage::SheetPage(ConfigSession& session, const QString& caption, Template templates, bool large,
                     QWidget* parent)
    : QWidget(parent), session_(session), caption_(caption), templates_(templates), large_(large) {
    setObjectName(QStringLiteral("page%1").arg(templateId()));
    setMinimumSize(DialogUnits(font()).toPixels(QSize(widthUnits(), kHeight)));
}

void SheetPage::addUndoEntries(QMenu& menu) const {
    if (undo_ == nullptr || redo_ == nullptr) {
        return;
    }
    menu.addSeparator();
    menu.addAction(undo_);
    menu.addAction(redo_);
}

void SheetPage::reportEditsOf(RecordBinding& binding) {
    binding.onUserChange([this](QWidget* control, bool typing) {
        emit edited(captionOf(control), typing ? control->objectName() : QString());
    });
}

QString SheetPage::captionOf(const QWidget* control) {
    QString text;
    if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
        text = button->text();
    } else if (const QWidget* page = control->parentWidget()) {
        for (const QLabel* label : page->findChildren<const QLabel*>()) {
            if (label->buddy() == control) {
                text = label->text();
                break;
            }
        }
        // A field without a label of its own belongs to the check box before it.
        const QWidget* before = control->previousInFocusChain();
        for (int i = 0; text.isEmpty() && before != nullptr && before != control && i < 8; ++i) {
            if (const auto* box = qobject_cast<const QAbstractButton*>(before);
                box != nullptr && !box->text().isEmpty()) {
                text = box->text();
            }
            before = before->previousInFocusChain();
        }
    }
    text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    text = text.simplified();
    while (text.endsWith(QLatin1Char(':')) || text.endsWith(QLatin1Char('.'))) {
        text.chop(1);
    }
    text = text.trimmed();
    return text.isEmpty() ? control->objectName() : text;
}

CommandEntryServices commandEntryServices(ConfigSession& session, QWidget* parent) {
    return QtCommandEntryServices::make(session.ui(), session.config(), session.commandClipboard(),
                                        &session.platform(), parent, session.values().infoFilePath,
                                        session.commandDialogs());
}

} // namespace tarn
