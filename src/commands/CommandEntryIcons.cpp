/*
 * Paints the button pictures with QPainter and keeps them in a cache shared by the whole process.
 * icon() looks in the cache first; on a miss it has draw() paint the kind at two sizes, and draw()
 * scales the painter so that the shape functions work in one grid whatever the pixel size. The
 * first request also registers the routine that empties the cache when the application object
 * goes.
 */
#include "commands/CommandEntryIcons.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <array>

namespace tarn {

namespace {

using Kind = CommandEntryIcons::Kind;

// Has to equal the number of Kind values, since icon() uses the kind as an index into the cache.
constexpr std::size_t kKinds = 4;

// Drawn once, dropped when the application ends (the pictures must not outlive it).
std::array<QIcon, kKinds> cache;
bool cleanupRegistered = false;

// Clearing the flag lets a later application object in the same process register the routine
// again, because Qt runs each registration once.
void dropCache() {
    for (QIcon& icon : cache) {
        icon = QIcon();
    }
    cleanupRegistered = false;
}

const QColor kOutline(70, 70, 80);
const QColor kPaper(255, 255, 255);
const QColor kPaperLines(150, 160, 180);
const QColor kFolderBack(214, 168, 52);
const QColor kFolderFront(246, 206, 92);
const QColor kFolderOutline(138, 100, 24);

// The paths below are laid out on a 16 x 16 grid; pen lines sit on half units so that they
// fall on whole pixels at 16 and 32 pixels.
void drawFolder(QPainter& p, const QRectF& r) {
    // Example for r = (0.5, 2.5, 11, 9): the tab runs to x = 4.9, slopes down to (6, 4), and the
    // top edge goes on from there to x = 11.5.
    QPainterPath folder;
    folder.moveTo(r.left(), r.top());
    folder.lineTo(r.left() + r.width() * 0.4, r.top());
    folder.lineTo(r.left() + r.width() * 0.5, r.top() + 1.5);
    folder.lineTo(r.right(), r.top() + 1.5);
    folder.lineTo(r.right(), r.bottom());
    folder.lineTo(r.left(), r.bottom());
    folder.closeSubpath();
    p.setPen(QPen(kFolderOutline, 1));
    p.setBrush(kFolderFront);
    p.drawPath(folder);
}

void drawStartMenu(QPainter& p) {
    drawFolder(p, QRectF(0.5, 2.5, 11, 9));
    // The window: a frame with a title bar.
    const QRectF window(7.5, 7.5, 8, 7);
    p.setPen(QPen(QColor(32, 48, 96), 1));
    p.setBrush(kPaper);
    p.drawRect(window);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(48, 96, 192));
    // The frame's line at 7.5 covers 7 to 8, so the bar starts at 8; its width of 7 ends at 15,
    // where the right line begins.
    p.drawRect(QRectF(8, 8, 7, 2));
}

void drawBrowse(QPainter& p) {
    QPainterPath back;
    back.moveTo(0.5, 3.5);
    back.lineTo(5.5, 3.5);
    back.lineTo(6.5, 5);
    back.lineTo(13.5, 5);
    back.lineTo(13.5, 13.5);
    back.lineTo(0.5, 13.5);
    back.closeSubpath();
    p.setPen(QPen(kFolderOutline, 1));
    p.setBrush(kFolderBack);
    p.drawPath(back);
    // The open flap, tilted forward.
    QPainterPath flap;
    flap.moveTo(0.5, 13.5);
    flap.lineTo(3.5, 7.5);
    flap.lineTo(15.5, 7.5);
    flap.lineTo(12.5, 13.5);
    flap.closeSubpath();
    p.setBrush(kFolderFront);
    p.drawPath(flap);
}

void drawPage(QPainter& p, const QRectF& page) {
    p.setPen(QPen(kOutline, 1));
    p.setBrush(kPaper);
    p.drawRect(page);
    p.setPen(QPen(kPaperLines, 1));
    // On a page from y = 0.5 to 10.5 the lines lie at 3, 5, 7 and 9; the next, 11, is past the
    // limit of 9.5.
    for (qreal y = page.top() + 2.5; y < page.bottom() - 1; y += 2) {
        p.drawLine(QPointF(page.left() + 1.5, y), QPointF(page.right() - 1.5, y));
    }
}

void drawCopy(QPainter& p) {
    drawPage(p, QRectF(1.5, 0.5, 8, 10));
    drawPage(p, QRectF(6.5, 5.5, 8, 10));
}

void drawPaste(QPainter& p) {
    // The board, the sheet on it, and the clip at the top.
    p.setPen(QPen(QColor(106, 68, 20), 1));
    p.setBrush(QColor(176, 120, 48));
    p.drawRoundedRect(QRectF(1.5, 2.5, 12, 13), 1, 1);
    drawPage(p, QRectF(3.5, 4.5, 8, 9));
    p.setPen(QPen(QColor(64, 64, 64), 1));
    p.setBrush(QColor(176, 176, 184));
    p.drawRect(QRectF(4.5, 0.5, 6, 3));
}

QPixmap draw(Kind kind, int size) {
    QPixmap pixmap(size, size);
    // A new pixmap has undefined contents, so what the shapes leave uncovered must be cleared
    // first.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    // The factor is 1 at 16 pixels and 2 at 32, where a pen of width 1 also becomes two pixels
    // wide.
    p.scale(size / qreal(CommandEntryIcons::kSize), size / qreal(CommandEntryIcons::kSize));
    switch (kind) {
    case Kind::StartMenu:
        drawStartMenu(p);
        break;
    case Kind::Browse:
        drawBrowse(p);
        break;
    case Kind::Copy:
        drawCopy(p);
        break;
    case Kind::Paste:
        drawPaste(p);
        break;
    }
    return pixmap;
}

} // namespace

QIcon CommandEntryIcons::icon(Kind kind) {
    if (!cleanupRegistered) {
        qAddPostRoutine(dropCache);
        cleanupRegistered = true;
    }
    // A null icon marks a kind not drawn yet. Pixmaps need the GUI application object, so the
    // first call must come after its creation.
    QIcon& icon = cache[static_cast<std::size_t>(kind)];
    if (icon.isNull()) {
        for (int size : {kSize, 2 * kSize}) {
            icon.addPixmap(draw(kind, size));
        }
    }
    return icon;
}

} // namespace tarn
