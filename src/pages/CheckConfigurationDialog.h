#pragma once

#include <QDialog>
#include <vector>

#include "pages/CheckFinding.h"

class QLabel;
class QTreeWidget;

namespace tarn {

// What the configuration check found: one finding a row, where it is and what is wrong, or a
// line saying that nothing was found.
class CheckConfigurationDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* kTitle = "Check configuration";
    static constexpr const char* kNothingFound = "No problems found.";

    explicit CheckConfigurationDialog(const std::vector<CheckFinding>& findings,
                                      QWidget* parent = nullptr);

    // The summary line above the list.
    QLabel* summary() const { return summary_; }
    // The findings; hidden when there are none.
    QTreeWidget* findingList() const { return list_; }

    static QString summaryText(std::size_t count);

private:
    QLabel* summary_ = nullptr;
    QTreeWidget* list_ = nullptr;
};

} // namespace tarn
