#pragma once

#include <string>

namespace tarn {

// What a backend leaves to the user-interface layer for the media routines: reading pictures
// and playing sounds need its libraries, which the core does not link.
class MediaToolkit {
public:
    virtual ~MediaToolkit() = default;

    // A JPEG reader is there.
    virtual bool canReadJpeg() = 0;
    // Reads the JPEG file and writes it as a Windows bitmap (temporary file, then rename); false
    // when the picture cannot be read or the bitmap cannot be written.
    virtual bool convertJpegToBitmap(const std::string& jpeg, const std::string& bitmap) = 0;
    // The name of the JPEG reader, for the message that it is missing.
    virtual std::string jpegReaderName() = 0;
    // Starts playing a sound file (a stereo or mono WAV file) and returns at once.
    virtual bool playSound(const std::string& file) = 0;
    virtual void beep() = 0;
};

} // namespace tarn
