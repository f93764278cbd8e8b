#pragma once

#include <QImage>
#include <QPoint>
#include <QSize>
#include <vector>

// A list of same-sized pictures, each drawn through its own mask: pixels where the mask is
// black are copied, the rest of the destination stays. add() copies image and mask, so a
// picture changed later shows only after the list is rebuilt.
class MaskedImageList {
public:
    MaskedImageList() = default;
    explicit MaskedImageList(QSize entrySize) : m_size(entrySize) {}

    // Empties the list and sets the size of later entries.
    void setSize(QSize entrySize);
    QSize size() const { return m_size; }
    void clear() { m_entries.clear(); }
    int count() const { return int(m_entries.size()); }

    // Adds a copy; parts of the image or mask beyond the entry size are cut, missing parts of
    // the mask count as white. Returns the new entry's index.
    int add(const QImage& image, const QImage& mask);

    // Draws entry `index` with its top-left corner at `pos` into a 32-bit target, clipped to
    // it. An index out of range draws nothing.
    void draw(QImage& target, int index, QPoint pos) const;

    // The entry's picture as added (in RGB32).
    const QImage& image(int index) const { return m_entries.at(index).image; }

private:
    struct Span {
        int y, x0, x1;  // black mask pixels x0 <= x < x1 of row y
    };
    struct Entry {
        QImage image;
        std::vector<Span> spans;
    };
    QSize m_size;
    std::vector<Entry> m_entries;
};
