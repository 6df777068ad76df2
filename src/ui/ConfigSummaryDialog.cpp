/*
 * Writes a configuration out as plain text, section by section, and shows it in a read-only box
 * with a fixed-width font. The text comes from a static function that needs no dialog; the
 * constructor calls it once, so later changes to the configuration do not appear.
 */
#include "ui/ConfigSummaryDialog.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "ui/AnsiText.h"

namespace tarn {

namespace {

QString commandText(const CommandRecord& c) {
    return c.isNoCommand() ? QStringLiteral("(none)") : fromAnsi(c.commandText);
}

} // namespace

QString ConfigSummaryDialog::summaryText(const Configuration& c) {
    QString out;
    out += QStringLiteral("Format version %1\n\n").arg(c.header.version);
    out += QStringLiteral("Command lists: %1\n").arg(c.lists.size());
    for (const CommandList& list : c.lists) {
        const bool bar = list.fixed.getUnsigned(CommandList::flagsA) & CommandList::kShowAsBar;
        out += QStringLiteral("  %1%2, %3 items\n")
                   .arg(fromAnsi(list.listName()), bar ? QStringLiteral(" (bar)") : QString())
                   .arg(list.items.size());
        for (const ListItem& item : list.items) {
            // One arg call fills both places in a single pass; with chained calls a "%2" inside
            // the label would itself be replaced by the command.
            out += QStringLiteral("    %1: %2\n")
                       .arg(fromAnsi(item.label), commandText(item.commands[ListItem::Left]));
        }
    }
    out += QStringLiteral("\nHot keys: %1\n").arg(c.hotKeys.size());
    for (const HotKeyRecord& key : c.hotKeys) {
        // The key word is padded to four hexadecimal digits: 65 is written as 0x0041.
        out += QStringLiteral("  0x%1: %2\n")
                   .arg(key.fixed.getUnsigned(HotKeyRecord::keyWord), 4, 16, QLatin1Char('0'))
                   .arg(commandText(key.command));
    }
    out += QStringLiteral("\nSchedule entries: %1\n").arg(c.schedules.size());
    for (const ScheduleRecord& entry : c.schedules) {
        out += QStringLiteral("  %1\n").arg(commandText(entry.command));
    }
    out += QStringLiteral("\nNamed timers:\n");
    for (int t = 0; t < TimerRecord::kCount; ++t) {
        const std::string name = c.timers[t].fixed.get(TimerRecord::name);
        // Unnamed timers are left out, but the letter follows the slot: slot 2 is shown as c even
        // when slots 0 and 1 have no name.
        if (!name.empty()) {
            out += QStringLiteral("  %1: %2\n").arg(QChar('a' + t), fromAnsi(name));
        }
    }
    out += QStringLiteral("\nDesktops:\n");
    for (int d = 0; d < VirtualDesktop::kCount; ++d) {
        // Desktops are numbered from 1 and listed even without a name.
        out += QStringLiteral("  %1: %2\n").arg(d + 1).arg(fromAnsi(c.desktops[d].name));
    }
    return out;
}

ConfigSummaryDialog::ConfigSummaryDialog(const QString& caption, const Configuration& config,
                                         QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    auto* text = new QPlainTextEdit(summaryText(config), this);
    text->setReadOnly(true);
    text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    layout->addWidget(text);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // The Close button has the reject role, so the box reports it through rejected, not accepted.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(640, 480);
}

} // namespace tarn
