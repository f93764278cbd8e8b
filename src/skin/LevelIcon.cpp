#include "skin/LevelIcon.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QPolygon>
#include <algorithm>

namespace LevelIcon {

namespace {

// Mid tones, so that the icon reads on light and dark panels alike.
const QColor kSpeaker(0xb8, 0xb8, 0xb8);
const QColor kLit(0x3c, 0xd0, 0x70);
const QColor kUnlit(0x60, 0x60, 0x60);
const QColor kCross(0xe8, 0x40, 0x40);

// Trays draw at 16 to 48 pixels, and twice that on HiDPI screens.
constexpr int kSizes[] = {16, 22, 24, 32, 48, 64, 96};

// Draws the picture at whatever size is asked, so that no tray gets one scaled from another
// size (an XEmbed tray's slot need not be square, nor one of the usual sizes).
class LevelIconEngine : public QIconEngine {
public:
    LevelIconEngine(int step, bool muted) : m_step(step), m_muted(muted) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
        const int side = std::min(rect.width(), rect.height());
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        QImage picture = image(qRound(side * ratio), m_step, m_muted);
        picture.setDevicePixelRatio(ratio);
        painter->drawImage(
            QPoint(rect.x() + (rect.width() - side) / 2, rect.y() + (rect.height() - side) / 2),
            picture);
    }
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        const int side = std::min(size.width(), size.height());
        return {side, side};
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return scaledPixmap(size, mode, state, 1.0);
    }
    // `size` is in device pixels already.
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode, QIcon::State, qreal scale) override {
        QPixmap pixmap =
            QPixmap::fromImage(image(std::min(size.width(), size.height()), m_step, m_muted));
        pixmap.setDevicePixelRatio(scale);
        return pixmap;
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes;
        for (int size : kSizes) sizes << QSize(size, size);
        return sizes;
    }
    QIconEngine* clone() const override { return new LevelIconEngine(m_step, m_muted); }
    QString key() const override { return QStringLiteral("LevelIconEngine"); }

private:
    int m_step;
    bool m_muted;
};

}  // namespace

int stepOf(int percent) {
    if (percent <= 0) return 0;
    return std::min(levelSteps, (percent * levelSteps + 99) / 100);
}

QImage image(int size, int step, bool muted) {
    QImage out(size, size, QImage::Format_ARGB32);
    out.fill(Qt::transparent);
    QPainter p(&out);
    p.setRenderHint(QPainter::Antialiasing, false);  // whole pixels only
    p.setPen(Qt::NoPen);

    // The speaker: a box and its cone in the left half, on the middle row.
    const int mid = size / 2;
    const int box = std::max(2, size / 8);
    const int coneEnd = size * 3 / 8;
    p.setBrush(kSpeaker);
    p.drawRect(size / 16, mid - box, box, 2 * box);
    const int coneHalf = std::max(box + 1, size * 5 / 16);
    p.drawPolygon(
        QPolygon({QPoint(size / 16 + box, mid - box), QPoint(coneEnd, mid - coneHalf),
                  QPoint(coneEnd, mid + coneHalf - 1), QPoint(size / 16 + box, mid + box - 1)}));

    // The bars: levelSteps columns between the cone and the right edge, each taller than the
    // one before, on whole-pixel boundaries however the width divides.
    const int left = coneEnd + std::max(1, size / 16);
    const int right = size - std::max(1, size / 16);
    const int bottom = mid + coneHalf;
    const int tallest = 2 * coneHalf;
    for (int k = 0; k < levelSteps; ++k) {
        const int x0 = left + (right - left) * k / levelSteps;
        const int x1 = left + (right - left) * (k + 1) / levelSteps;
        const int height = std::max(1, tallest * (k + 1) / levelSteps);
        const int gap = x1 - x0 > 2 ? 1 : 0;  // bars apart where there is room
        p.fillRect(QRect(x0, bottom - height, x1 - x0 - gap, height),
                   !muted && k < step ? kLit : kUnlit);
    }

    if (muted) {
        // A cross over the bars, a pixel square at a time so that it stays on the grid.
        const int pen = std::max(1, size / 12);
        const int span = right - left;
        const int top = mid - span / 2;
        for (int i = 0; i < span; ++i) {
            p.fillRect(QRect(left + i, top + i, pen, pen), kCross);
            p.fillRect(QRect(right - 1 - i, top + i, pen, pen), kCross);
        }
    }
    return out;
}

QIcon icon(int step, bool muted) {
    return QIcon(new LevelIconEngine(step, muted));
}

}  // namespace LevelIcon
