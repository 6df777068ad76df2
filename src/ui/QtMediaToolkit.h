#pragma once

#include <QObject>
#include <memory>

#include "platform/MediaToolkit.h"

class QSoundEffect;

namespace tarn {

// Pictures and sounds for the media routines: Qt's image readers turn a JPEG wallpaper into a
// Windows bitmap, Qt Multimedia's sound effect plays WAV files. Lives on the user-interface
// thread; one sound plays at a time, a new one stops the one before.
class QtMediaToolkit : public QObject, public MediaToolkit {
    Q_OBJECT
public:
    explicit QtMediaToolkit(QObject* parent = nullptr);
    ~QtMediaToolkit() override;

    bool canReadJpeg() override;
    bool convertJpegToBitmap(const std::string& jpeg, const std::string& bitmap) override;
    std::string jpegReaderName() override { return "Qt image reader for JPEG"; }
    bool playSound(const std::string& file) override;
    void beep() override;

    // The sound last asked for, while it is loaded or plays.
    QSoundEffect* soundEffect() const { return sound_; }

private:
    QSoundEffect* sound_ = nullptr;
};

} // namespace tarn
