/*
 * Turns a request for an icon of some size into one square picture from the subclass's image(), as
 * large as the shorter side allows. paint() centres that picture in its rectangle, while the
 * pixmap methods return the square alone.
 */
#include "skin/DrawnIconEngine.h"

#include <QPainter>
#include <QPixmap>
#include <algorithm>

namespace {

// Trays draw at 16 to 48 pixels, and twice that on HiDPI screens.
constexpr int kSizes[] = {16, 22, 24, 32, 48, 64, 96};

}  // namespace

void DrawnIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
                            QIcon::State state) {
    const int side = std::min(rect.width(), rect.height());
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    // Drawn in device pixels and then labelled with the ratio, so it is not scaled on the way: a
    // 24 by 30 rectangle at ratio 2 gets a 48-pixel picture, shown 24 units wide and 3 units down.
    QImage picture = image(qRound(side * ratio), mode, state);
    picture.setDevicePixelRatio(ratio);
    painter->drawImage(
        QPoint(rect.x() + (rect.width() - side) / 2, rect.y() + (rect.height() - side) / 2),
        picture);
}

QSize DrawnIconEngine::actualSize(const QSize& size, QIcon::Mode, QIcon::State) {
    const int side = std::min(size.width(), size.height());
    return {side, side};
}

QPixmap DrawnIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) {
    return scaledPixmap(size, mode, state, 1.0);
}

QPixmap DrawnIconEngine::scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                                      qreal scale) {
    QPixmap pixmap = QPixmap::fromImage(image(std::min(size.width(), size.height()), mode, state));
    pixmap.setDevicePixelRatio(scale);
    return pixmap;
}

QList<QSize> DrawnIconEngine::availableSizes(QIcon::Mode, QIcon::State) {
    QList<QSize> sizes;
    for (int size : kSizes) sizes << QSize(size, size);
    return sizes;
}
