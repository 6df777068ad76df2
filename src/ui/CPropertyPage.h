#pragma once

#include <QString>
#include <QWidget>

namespace tarn {

class CConfigApp;
class ConfigSession;

// One page of the configuration sheet. A page fills its controls from the records each time it
// becomes active and writes them back when it stops being active; what its dialogs change goes
// into the records when they are confirmed.
class CPropertyPage : public QWidget {
    Q_OBJECT
public:
    // Layouts: small pages are 336 x 207 dialog units, large ones 464 x 207.
    static constexpr int kSmallWidth = 336;
    static constexpr int kLargeWidth = 464;
    static constexpr int kHeight = 207;

    struct Template {
        int small;
        int large;
    };

    // The wizard buttons a page offers while it is active.
    enum WizardButton { Back = 0x1, Next = 0x2, Finish = 0x4 };

    CPropertyPage(CConfigApp& app, ConfigSession& session, const QString& caption,
                  Template templates, bool large, QWidget* parent = nullptr);

    const QString& caption() const { return caption_; }
    int templateId() const { return large_ ? templates_.large : templates_.small; }
    bool large() const { return large_; }
    // Size of the page's layout in dialog units.
    int widthUnits() const { return large_ ? kLargeWidth : kSmallWidth; }

    // Each page has its help topic; 0 while it has none.
    virtual int helpTopic() const { return 0; }
    // Became the active page: fill the controls from the records.
    virtual void onSetActive() {}
    // Stops being the active page (other tab, OK, Finish): store the controls. False keeps the
    // page active, for example after a refused number.
    virtual bool onKillActive() { return true; }
    // Wizard pages: the buttons to show while active (0: the sheet's default for the position).
    virtual int wizardButtons() const { return 0; }
    // Wizard pages: Finish was pressed on this page, before the sheet saves and closes.
    virtual void onWizardFinish() {}

    // In wizard mode pages show no Help button.
    void setHelpButtonAllowed(bool allowed) { helpButtonAllowed_ = allowed; }
    bool helpButtonAllowed() const { return helpButtonAllowed_; }

protected:
    CConfigApp& app() { return app_; }
    ConfigSession& session() { return session_; }

private:
    CConfigApp& app_;
    ConfigSession& session_;
    QString caption_;
    Template templates_;
    bool large_;
    bool helpButtonAllowed_ = true;
};

} // namespace tarn
