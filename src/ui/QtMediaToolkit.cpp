#include "ui/QtMediaToolkit.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QSoundEffect>
#include <QUrl>

#include "shared/AtomicFile.h"

namespace tarn {

namespace {

QString pathText(const std::string& path) {
    return QString::fromLocal8Bit(path.data(), static_cast<qsizetype>(path.size()));
}

} // namespace

QtMediaToolkit::QtMediaToolkit(QObject* parent) : QObject(parent) {}

QtMediaToolkit::~QtMediaToolkit() = default;

bool QtMediaToolkit::canReadJpeg() {
    return QImageReader::supportedImageFormats().contains("jpeg");
}

bool QtMediaToolkit::convertJpegToBitmap(const std::string& jpeg, const std::string& bitmap) {
    QImageReader reader(pathText(jpeg), "jpeg");
    reader.setAutoTransform(true); // as the camera held it
    QImage picture = reader.read();
    if (picture.isNull()) {
        return false;
    }
    // A 24-bit bitmap: what every wallpaper setting reads.
    picture = picture.convertToFormat(QImage::Format_RGB888);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !picture.save(&buffer, "BMP")) {
        return false;
    }
    // The scratch bitmap's name is made up beside the configuration: never written through a
    // link planted there.
    return writeFileAtomically(
        bitmap, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
        PathKind::MadeUp);
}

bool QtMediaToolkit::playSound(const std::string& file) {
    // A fresh effect per sound: the one before stops and goes with its source.
    delete sound_;
    sound_ = new QSoundEffect(this);
    sound_->setSource(QUrl::fromLocalFile(pathText(file)));
    QSoundEffect* effect = sound_;
    // It plays once loaded; loading runs while the dialog waits for the user.
    connect(effect, &QSoundEffect::statusChanged, this, [effect] {
        if (effect->status() == QSoundEffect::Ready && !effect->isPlaying()) {
            effect->play();
        }
    });
    if (effect->status() == QSoundEffect::Ready) {
        effect->play();
    }
    return effect->status() != QSoundEffect::Error;
}

void QtMediaToolkit::beep() {
    QApplication::beep();
}

} // namespace tarn
