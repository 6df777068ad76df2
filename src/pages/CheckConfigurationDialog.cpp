#include "pages/CheckConfigurationDialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "ui/AnsiText.h"
#include "ui/DialogSetup.h"
#include "ui/DialogUnits.h"

namespace tarn {

QString CheckConfigurationDialog::summaryText(std::size_t count) {
    if (count == 0) {
        return QString::fromLatin1(kNothingFound);
    }
    return count == 1 ? QStringLiteral("1 problem found:")
                      : QStringLiteral("%1 problems found:").arg(count);
}

CheckConfigurationDialog::CheckConfigurationDialog(const std::vector<CheckFinding>& findings,
                                                   QWidget* parent)
    : QDialog(parent) {
    prepareDialog(this, QString::fromLatin1(kTitle));
    const DialogUnits units(font());
    auto* layout = dialogLayout(this, units, dlu::kGap);

    summary_ = new QLabel(summaryText(findings.size()), this);
    summary_->setObjectName(QStringLiteral("summary"));
    layout->addWidget(summary_);

    list_ = new QTreeWidget(this);
    list_->setObjectName(QStringLiteral("findings"));
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setHeaderLabels({QStringLiteral("Where"), QStringLiteral("Problem")});
    list_->header()->setSectionsClickable(false);
    for (const CheckFinding& f : findings) {
        auto* row = new QTreeWidgetItem(list_);
        row->setText(0, fromAnsi(checkFindingPlace(f)));
        row->setText(1, fromAnsi(f.message));
        row->setToolTip(1, row->text(1));
    }
    list_->resizeColumnToContents(0);
    list_->setMinimumSize(units.toPixels(QSize(400, 120)));
    list_->setVisible(!findings.empty());
    summary_->setBuddy(list_);
    layout->addWidget(list_, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
    if (findings.empty()) {
        setMinimumWidth(units.x(160));
    } else {
        list_->setCurrentItem(list_->topLevelItem(0));
        list_->setFocus();
    }
}

} // namespace tarn
