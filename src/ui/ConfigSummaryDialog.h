#pragma once

#include <QDialog>

#include "config/Configuration.h"

namespace tarn {

// What a configuration holds, read-only: its lists with their items, hot keys, schedule
// entries, timers and desktops. Shown by the editor until its tabs exist.
class ConfigSummaryDialog : public QDialog {
    Q_OBJECT
public:
    ConfigSummaryDialog(const QString& caption, const Configuration& config,
                        QWidget* parent = nullptr);

    static QString summaryText(const Configuration& config);
};

} // namespace tarn
