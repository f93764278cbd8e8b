/*
 * Turns each mask into runs of black pixels once, when a picture is added, so that drawing is a
 * row copy per run with no mask test per pixel.
 */
#include "skin/MaskedImageList.h"

#include <cstring>

namespace {

bool isBlack(QRgb p) {
    return qGray(p) < 128;
}

}  // namespace

void MaskedImageList::setSize(QSize entrySize) {
    m_size = entrySize;
    m_entries.clear();
}

int MaskedImageList::add(const QImage& image, const QImage& mask) {
    Entry entry;
    // Starts all black, so an image smaller than the entry leaves defined pixels where its mask
    // may still copy.
    entry.image = QImage(m_size, QImage::Format_RGB32);
    entry.image.fill(Qt::black);
    const QImage src = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < qMin(m_size.height(), src.height()); ++y) {
        std::memcpy(entry.image.scanLine(y), src.constScanLine(y),
                    size_t(qMin(m_size.width(), src.width())) * sizeof(QRgb));
    }
    const QImage m = mask.convertToFormat(QImage::Format_RGB32);
    const int w = qMin(m_size.width(), m.width());
    for (int y = 0; y < qMin(m_size.height(), m.height()); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(m.constScanLine(y));
        for (int x = 0; x < w;) {
            if (!isBlack(row[x])) {
                ++x;
                continue;
            }
            const int x0 = x;
            while (x < w && isBlack(row[x])) ++x;
            // The end is exclusive: a row of white, black, black, black, white gives x0 = 1 and x
            // = 4.
            entry.spans.push_back({y, x0, x});
        }
    }
    m_entries.push_back(std::move(entry));
    return count() - 1;
}

void MaskedImageList::draw(QImage& target, int index, QPoint pos) const {
    if (index < 0 || index >= count() || target.depth() != 32) return;
    const Entry& e = m_entries[size_t(index)];
    const int tw = target.width(), th = target.height();
    for (const Span& s : e.spans) {
        const int ty = pos.y() + s.y;
        if (ty < 0 || ty >= th) continue;
        // Clips in the entry's own coordinates. With pos.x() = -3, a span of 1..4 shrinks to 3..4,
        // and its one pixel lands in target column 0.
        const int x0 = qMax(s.x0, -pos.x());
        const int x1 = qMin(s.x1, tw - pos.x());
        if (x0 >= x1) continue;
        const auto* src = reinterpret_cast<const QRgb*>(e.image.constScanLine(s.y));
        auto* dst = reinterpret_cast<QRgb*>(target.scanLine(ty));
        std::memcpy(dst + pos.x() + x0, src + x0, size_t(x1 - x0) * sizeof(QRgb));
    }
}
