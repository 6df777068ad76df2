// Writes the program's icon as PNG files of the sizes given, one folder each in the layout of
// the hicolor icon theme: OUT/16x16/apps/NAME.png, ...

#include <QDir>
#include <QGuiApplication>
#include <QPixmap>

#include <cstdio>
#include <cstdlib>

#include "ui/AppIcon.h"

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: make-icons OUT NAME SIZE...\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen"); // no display is needed to draw
    QGuiApplication app(argc, argv);
    const QString out = QString::fromLocal8Bit(argv[1]);
    const QString name = QString::fromLocal8Bit(argv[2]);
    for (int i = 3; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(out).arg(size);
        if (size <= 0 || !QDir().mkpath(folder) ||
            !tarn::appIconPixmap(size).save(folder + QLatin1Char('/') + name + ".png", "PNG")) {
            std::fprintf(stderr, "make-icons: cannot write the %s icon\n", argv[i]);
            return 1;
        }
    }
    return 0;
}
