/*
 * Runs a modal dialog that turns typed keys into key text. A key event of the capture field is
 * translated into native message and virtual key pairs and handed to the form model, which owns
 * both the text and the recording state. After a change of the model, render() copies its state
 * back into the widgets, so no widget is a source of data. ask() ties the parts together and
 * returns the text taken on OK.
 */
#include "events/RecordKeystrokesDialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "config/Configuration.h"
#include "events/KeyCaptureField.h"
#include "ui/AnsiText.h"
#include "ui/DialogSetup.h"
#include "ui/DialogUnits.h"

namespace tarn {

namespace {

// Dialog units.
constexpr int kFieldWidth = 220;

} // namespace

RecordKeystrokesDialog::RecordKeystrokesDialog(RecordKeystrokesForm& model,
                                               const NativeKeyMap& keys, QWidget* parent)
    : QDialog(parent), model_(model), keys_(keys) {
    prepareDialog(this, QString::fromLatin1(RecordKeystrokesForm::kTitle));
    const DialogUnits units(font());

    auto* layout = dialogLayout(this, units, dlu::kGap);

    auto* hint = new QLabel(QString::fromLatin1(RecordKeystrokesForm::kHint), this);
    hint->setWordWrap(true);
    layout->addWidget(hint);

    record_ = new QPushButton(this);
    // The button gets the focus below. As an auto-default button it would then take Enter away
    // from OK.
    record_->setAutoDefault(false);
    capture_ = new KeyCaptureField(this);
    capture_->setMinimumWidth(units.x(kFieldWidth));
    // render() switches the field only when the capturing state changes, so the disabled state at
    // the start has to be set here.
    capture_->setEnabled(false);
    auto* recordRow = new QHBoxLayout;
    recordRow->addWidget(record_);
    recordRow->addWidget(capture_, 1);
    layout->addLayout(recordRow);

    result_ = new QLineEdit(this);
    result_->setEnabled(false);
    result_->setMaxLength(static_cast<int>(KeyRecorder::kMaxTextLength));
    layout->addWidget(result_);
    cutNote_ = new QLabel(QString::fromLatin1(RecordKeystrokesForm::kCutNote), this);
    cutNote_->setObjectName(QStringLiteral("cutNote"));
    cutNote_->setWordWrap(true);
    cutNote_->setVisible(false);
    layout->addWidget(cutNote_);

    ok_ = new QPushButton(tr("OK"), this);
    cancel_ = new QPushButton(tr("Cancel"), this);
    clear_ = new QPushButton(QString::fromLatin1(RecordKeystrokesForm::kClearCaption), this);
    ok_->setDefault(true);
    record_->setMinimumHeight(units.y(dlu::kButtonHeight));
    layout->addLayout(dialogButtons(units, {ok_, cancel_, clear_}));
    // Ties the dialog's size to the layout's size hint, so the dialog grows when the cut note
    // appears and the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    capture_->setHandler([this](const QKeyEvent& event) {
        // One Qt event can yield several native keys. They go to the model in order, because the
        // recorder interprets a key by the ones before it. If one of them ends the recording, the
        // model ignores the rest.
        for (const NativeKeyMap::Key& key : keys_.translate(event)) {
            model_.keyEvent(key.message, key.virtualKey);
        }
        render();
    });
    connect(record_, &QPushButton::clicked, this, &RecordKeystrokesDialog::toggleRecording);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(clear_, &QPushButton::clicked, this, [this] {
        model_.clear();
        render();
    });
    // Gives the record button its caption, which it was created without.
    render();
    record_->setFocus();
}

void RecordKeystrokesDialog::render() {
    const bool recording = model_.recording();
    record_->setText(QString::fromLatin1(model_.buttonCaption()));
    // This runs after every captured key, so clearing and focusing the field is limited to the
    // moment a recording begins.
    if (capture_->capturing() != recording) {
        capture_->setCapturing(recording);
        capture_->setEnabled(recording);
        if (recording) {
            capture_->clear();
            capture_->setFocus();
        }
    }
    result_->setText(fromAnsi(model_.resultText()));
    cutNote_->setVisible(model_.cut());
}

void RecordKeystrokesDialog::toggleRecording() {
    model_.toggleRecording();
    render();
}

void RecordKeystrokesDialog::accept() {
    // Taken from the model rather than the result field. ok() also ends a running recording, so
    // render() then switches the capture field off before the dialog closes.
    keyText_ = model_.ok();
    render();
    QDialog::accept();
}

// Escape and the window's close button arrive here too, so a running recording is stopped on those
// ways out as well.
void RecordKeystrokesDialog::reject() {
    model_.cancel();
    render();
    QDialog::reject();
}

std::optional<std::string> RecordKeystrokesDialog::ask(const Configuration& config,
                                                       Platform* platform, QWidget* parent) {
    // The keyboard as it is when the dialog opens.
    const NativeKeyMap keys = NativeKeyMap::current();
    // The dialog keeps references to the model and the key map, so both are declared before it and
    // outlive it. The model's destructor turns the hot keys on again when this function returns.
    RecordKeystrokesForm model(config.global, keys.layout(), platform);
    RecordKeystrokesDialog dialog(model, keys, parent);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.keyText();
}

} // namespace tarn
