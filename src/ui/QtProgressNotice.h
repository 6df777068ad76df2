#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QProgressDialog>
#include <QWidget>

#include <memory>
#include <string>

#include "shared/UserInterface.h"

namespace tarn {

// A long task's progress on Qt: after half a second a modal progress dialog titled "Tarnwick"
// with Cancel. Between updates the window's events are handled, so it paints and the Cancel
// button answers while the task goes on; what arrives on the link waits for the task's end.
class QtProgressNotice : public ProgressNotice {
public:
    QtProgressNotice(const std::string& label, QWidget* parent, int showAfterMs = kShowAfterMs);
    ~QtProgressNotice() override;

    bool update(std::size_t done, std::size_t total) override;

    // Whether the dialog is showing, for tests.
    QProgressDialog* dialog() const { return dialog_.get(); }

private:
    QString label_;
    QPointer<QWidget> parent_;
    QElapsedTimer started_;
    int showAfterMs_;
    std::unique_ptr<QProgressDialog> dialog_;
    bool cancelled_ = false;
};

} // namespace tarn
