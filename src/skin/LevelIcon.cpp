#include "skin/LevelIcon.h"

#include <QPainter>
#include <QPixmap>
#include <QPolygon>
#include <algorithm>

#include "skin/DrawnIconEngine.h"

namespace LevelIcon {

namespace {

// Mid tones, so that the icon reads on light and dark panels alike.
const QColor kSpeaker(0xb8, 0xb8, 0xb8);
const QColor kLit(0x3c, 0xd0, 0x70);
const QColor kUnlit(0x60, 0x60, 0x60);
const QColor kCross(0xe8, 0x40, 0x40);

class LevelIconEngine : public DrawnIconEngine {
public:
    LevelIconEngine(int step, bool muted) : m_step(step), m_muted(muted) {}

    QIconEngine* clone() const override { return new LevelIconEngine(m_step, m_muted); }
    QString key() const override { return QStringLiteral("LevelIconEngine"); }

protected:
    QImage image(int size, QIcon::Mode, QIcon::State) const override {
        return LevelIcon::image(size, m_step, m_muted);
    }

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
