#include "skin/MicrophoneMark.h"

#include <QPainter>
#include <QPixmap>
#include <algorithm>

#include "skin/DrawnIconEngine.h"

namespace MicrophoneMark {

namespace {

const QColor kPlate(0x20, 0x20, 0x20);
const QColor kMicrophone(0xf0, 0xf0, 0xf0);
const QColor kStrike(0xe8, 0x30, 0x30);

// The icon scaled to the size asked and the mark drawn on it there, so that every size gets a
// whole mark rather than one scaled from another size.
class MarkedIconEngine : public DrawnIconEngine {
public:
    explicit MarkedIconEngine(QIcon icon) : m_icon(std::move(icon)) {}

    QIconEngine* clone() const override { return new MarkedIconEngine(m_icon); }
    QString key() const override { return QStringLiteral("MarkedIconEngine"); }

protected:
    QImage image(int size, QIcon::Mode mode, QIcon::State state) const override {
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

private:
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
