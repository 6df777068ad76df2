/*
 * Turns an icon description into a Qt picture. Each kind of source has its own route, and a theme
 * icon that cannot be found is retried as a shell icon for its path. The command function joins
 * the lookup to this drawing step and fixes the size. Failure at any stage shows as a null QIcon,
 * not as an error.
 */
#include "foldermenus/IconPicture.h"

#include "foldermenus/IconLookup.h"

#include <QApplication>
#include <QFile>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QImageReader>
#include <QMimeDatabase>
#include <QPixmap>
#include <QStyle>

namespace tarn {

namespace {

// Paths are the system's bytes, decoded as Qt decodes file names.
QString pathText(const std::string& path) {
    return QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size())));
}

QIcon fileIcon(const IconSource& source) {
    QImageReader reader(pathText(source.path));
    // The reader starts at the first image, so index 0 needs no jump and works for formats that
    // cannot seek. An index that cannot be reached gives a null icon, not the first image.
    if (source.index > 0 && !reader.jumpToImage(source.index)) {
        return {};
    }
    const QImage image = reader.read();
    return image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
}

// Tries run from specific to general: the named theme icon, the icon provider's answer for the
// path, the theme icons of the file's MIME type, and last the style's plain folder or file icon.
QIcon shellIcon(const IconSource& source) {
    if (!source.name.empty()) {
        const QIcon theme = QIcon::fromTheme(QString::fromStdString(source.name));
        if (!theme.isNull()) {
            return theme;
        }
    }
    const QFileInfo info(pathText(source.path));
    QFileIconProvider provider;
    QIcon icon = provider.icon(info);
    if (icon.isNull()) {
        const QMimeType type = QMimeDatabase().mimeTypeForFile(info);
        icon = QIcon::fromTheme(type.iconName(), QIcon::fromTheme(type.genericIconName()));
    }
    if (icon.isNull() && QApplication::style() != nullptr) {
        icon = QApplication::style()->standardIcon(source.folder ? QStyle::SP_DirIcon
                                                                 : QStyle::SP_FileIcon);
    }
    return icon;
}

} // namespace

QIcon iconPicture(const IconSource& source) {
    switch (source.kind) {
    case IconSource::Kind::FileIcon:
        return fileIcon(source);
    case IconSource::Kind::ThemeIcon: {
        const QIcon theme = QIcon::fromTheme(QString::fromStdString(source.name));
        if (!theme.isNull() || source.path.empty()) {
            return theme;
        }
        IconSource fallback = source;
        fallback.kind = IconSource::Kind::ShellIcon;
        // The name has just failed in the theme, so it is cleared to send shellIcon straight to
        // the path.
        fallback.name.clear();
        return shellIcon(fallback);
    }
    case IconSource::Kind::ShellIcon:
        return shellIcon(source);
    }
    return {};
}

QIcon commandIcon(Platform& platform, const std::string& commandText, char separator,
                  int iconNumber, bool small) {
    // lookupIcon writes to both values, so it gets local copies. A count of 0 does not request the
    // file's icon total, as -1 would.
    int number = iconNumber;
    int count = 0;
    const std::optional<IconSource> source =
        lookupIcon(platform, commandText, separator, number, count, small ? kSmallIconSize : 1);
    if (!source) {
        return {};
    }
    const QIcon icon = iconPicture(*source);
    if (icon.isNull()) {
        return icon;
    }
    const int side = small ? 16 : 32;
    // Rendering to one pixmap leaves an icon with a single size, 16 or 32, in place of all the
    // sizes the source offered.
    return QIcon(icon.pixmap(side, side));
}

} // namespace tarn
