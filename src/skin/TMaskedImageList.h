#pragma once

#include <QImage>
#include <QPoint>
#include <QSize>
#include <vector>

// A list of same-sized pictures, each drawn through its own mask: pixels where the mask is
// black are copied, the rest of the destination stays. Add() copies image and mask, so a
// picture changed later shows only after the list is rebuilt.
class TMaskedImageList {
public:
    TMaskedImageList() = default;
    explicit TMaskedImageList(QSize entrySize) : FSize(entrySize) {}

    // Empties the list and sets the size of later entries.
    void SetSize(QSize entrySize);
    QSize Size() const { return FSize; }
    void Clear() { FEntries.clear(); }
    int Count() const { return int(FEntries.size()); }

    // Adds a copy; parts of the image or mask beyond the entry size are cut, missing parts of
    // the mask count as white. Returns the new entry's index.
    int Add(const QImage& image, const QImage& mask);

    // Draws entry `index` with its top-left corner at `pos` into a 32-bit target, clipped to
    // it. An index out of range draws nothing.
    void Draw(QImage& target, int index, QPoint pos) const;

    // The entry's picture as added (in RGB32).
    const QImage& Image(int index) const { return FEntries.at(index).image; }

private:
    struct TSpan {
        int y, x0, x1;  // black mask pixels x0 <= x < x1 of row y
    };
    struct TEntry {
        QImage image;
        std::vector<TSpan> spans;
    };
    QSize FSize;
    std::vector<TEntry> FEntries;
};
