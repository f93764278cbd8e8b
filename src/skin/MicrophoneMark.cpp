#include "skin/MicrophoneMark.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <algorithm>

namespace MicrophoneMark {

namespace {

const QColor kPlate(0x20, 0x20, 0x20);
const QColor kMicrophone(0xf0, 0xf0, 0xf0);
const QColor kStrike(0xe8, 0x30, 0x30);

// The sizes trays draw at, and twice that on HiDPI screens: the pictures given are small.
constexpr int kSizes[] = {16, 22, 24, 32, 48, 64, 96};

// The icon scaled to the size asked and the mark drawn on it there, so that every size gets a
// whole mark rather than one scaled from another size.
class MarkedIconEngine : public QIconEngine {
public:
    explicit MarkedIconEngine(QIcon icon) : m_icon(std::move(icon)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        const int side = std::min(rect.width(), rect.height());
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        QImage picture = image(qRound(side * ratio), mode, state);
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
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        QPixmap pixmap =
            QPixmap::fromImage(image(std::min(size.width(), size.height()), mode, state));
        pixmap.setDevicePixelRatio(scale);
        return pixmap;
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes;
        for (int size : kSizes) sizes << QSize(size, size);
        return sizes;
    }
    QIconEngine* clone() const override { return new MarkedIconEngine(m_icon); }
    QString key() const override { return QStringLiteral("MarkedIconEngine"); }

private:
    QImage image(int size, QIcon::Mode mode, QIcon::State state) const {
        QImage out(size, size, QImage::Format_ARGB32);
        out.fill(Qt::transparent);
        {
            // A small picture is never grown by QIcon itself: it is scaled here.
            const QPixmap base = m_icon.pixmap(QSize(size, size), mode, state);
            QPainter p(&out);
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            p.drawPixmap(QRect(0, 0, size, size), base);
        }
        draw(out);
        return out;
    }

    QIcon m_icon;
};

}  // namespace

QRect area(int size) {
    const int side = std::min(size, std::max(6, (size * 2 + 4) / 5));
    return {size - side, size - side, side, side};
}

void draw(QImage& image) {
    const int size = std::min(image.width(), image.height());
    const QRect a = area(size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);  // whole pixels only
    p.setPen(Qt::NoPen);
    p.fillRect(a, kPlate);

    // The microphone: a capsule in the upper middle, a stem and a foot below it.
    const int s = a.width();
    const int unit = std::max(1, s / 6);
    const int capsuleWidth = std::max(2, s / 3);
    const int capsuleLeft = a.left() + (s - capsuleWidth) / 2;
    const int capsuleTop = a.top() + unit;
    const int capsuleHeight = std::max(2, s / 2 - unit / 2);
    p.fillRect(QRect(capsuleLeft, capsuleTop, capsuleWidth, capsuleHeight), kMicrophone);
    const int stemTop = capsuleTop + capsuleHeight;
    const int footTop = a.bottom() - unit + 1 - (s >= 12 ? unit / 2 : 0);
    const int stemLeft = a.left() + (s - unit) / 2;
    if (footTop > stemTop)
        p.fillRect(QRect(stemLeft, stemTop, unit, footTop - stemTop), kMicrophone);
    p.fillRect(QRect(capsuleLeft - unit / 2, footTop, capsuleWidth + 2 * (unit / 2), unit),
               kMicrophone);

    // The strike from the top-left to the bottom-right corner, a pixel square at a time.
    const int pen = std::max(1, s / 8);
    for (int i = 0; i + pen <= s; ++i)
        p.fillRect(QRect(a.left() + i, a.top() + i, pen, pen), kStrike);
}

QIcon marked(const QIcon& icon) {
    return QIcon(new MarkedIconEngine(icon));
}

}  // namespace MicrophoneMark
