/*
 * Converts real files in a temporary directory and checks what lands on disk. One test encodes a
 * two-coloured JPEG, converts it over a file that already exists, and examines the result both as
 * raw bytes and as a decoded image. The other offers inputs that must be refused and expects the
 * target file to keep its old bytes.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QFile>
#include <QImage>

#include <fstream>
#include <sstream>

#include "support/TempDir.h"
#include "ui/QtMediaToolkit.h"

namespace tarn {
namespace {

// Binary mode keeps the bytes exact. A file that cannot be opened gives an empty string, which
// fails the size and content checks of the callers.
std::string contentsOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// JPEG is lossy, so each channel may be off by up to 39. The two test colours lie 180 apart in red
// and in blue, so neither passes for the other.
bool near(QColor a, QColor b) {
    return std::abs(a.red() - b.red()) < 40 && std::abs(a.green() - b.green()) < 40 &&
           std::abs(a.blue() - b.blue()) < 40;
}

TEST(MediaToolkitTest, AJpegBecomesAWindowsBitmapOfTheSamePicture) {
    test::TempDir dir;
    QImage picture(32, 16, QImage::Format_RGB32);
    picture.fill(QColor(200, 30, 30));
    for (int y = 0; y < 16; ++y) {
        for (int x = 16; x < 32; ++x) {
            picture.setPixelColor(x, y, QColor(20, 40, 210));
        }
    }
    const std::string jpeg = dir.file("harbour at dusk.jpg");
    ASSERT_TRUE(picture.save(QString::fromStdString(jpeg), "JPEG", 100));
    const std::string bitmap = dir.file("!twk_tmp.bmp");
    std::ofstream(bitmap) << "an older bitmap";

    QtMediaToolkit toolkit;
    ASSERT_TRUE(toolkit.canReadJpeg());
    ASSERT_TRUE(toolkit.convertJpegToBitmap(jpeg, bitmap));
    const std::string bytes = contentsOf(bitmap);
    // A 14-byte file header and a 40-byte info header make 54; this also keeps index 28 below in
    // range.
    ASSERT_GE(bytes.size(), 54u);
    EXPECT_EQ(bytes.substr(0, 2), "BM");
    EXPECT_EQ(bytes[28], 24); // bits per pixel
    QImage read;
    ASSERT_TRUE(
        read.loadFromData(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())), "BMP"));
    EXPECT_EQ(read.size(), picture.size());
    // Both samples lie well away from the colour edge at x = 16, where compression may mix the
    // colours.
    EXPECT_TRUE(near(read.pixelColor(4, 8), QColor(200, 30, 30)));
    EXPECT_TRUE(near(read.pixelColor(27, 8), QColor(20, 40, 210)));
}

TEST(MediaToolkitTest, APictureThatCannotBeReadLeavesTheBitmapAlone) {
    test::TempDir dir;
    const std::string bitmap = dir.file("!twk_tmp.bmp");
    std::ofstream(bitmap) << "the bitmap before";
    const std::string damaged = dir.file("damaged.jpg");
    std::ofstream(damaged) << "\xff\xd8\xff\xe0 not really a picture";
    QtMediaToolkit toolkit;
    EXPECT_FALSE(toolkit.convertJpegToBitmap(damaged, bitmap));
    EXPECT_FALSE(toolkit.convertJpegToBitmap(dir.file("missing.jpg"), bitmap));
    // A bitmap where a JPEG was expected is not read as one.
    QImage(4, 4, QImage::Format_RGB32).save(QString::fromStdString(dir.file("plain.jpg")), "BMP");
    EXPECT_FALSE(toolkit.convertJpegToBitmap(dir.file("plain.jpg"), bitmap));
    EXPECT_EQ(contentsOf(bitmap), "the bitmap before");
}

} // namespace
} // namespace tarn
