#include "skin/IndicatorText.h"

#include <QList>

namespace IndicatorText {

TCells CellsOf(const QString& text) {
    TCells cells;
    cells.fill(0);  // glyph 0 is the space
    // Code points, so a character beyond the 16-bit range takes one (blank) cell, not two.
    const QList<uint> codes = text.toUpper().toUcs4();
    for (int i = 0; i < Cells && i < codes.size(); ++i) {
        const uint c = codes[i];
        cells[size_t(i)] = c >= 32 && c <= 95 ? int(c - 32) : NoGlyph;
    }
    return cells;
}

}  // namespace IndicatorText
