#include "skin/IndicatorText.h"

#include <QList>

namespace IndicatorText {

Cells cellsOf(const QString& text) {
    Cells line;
    line.fill(0);  // glyph 0 is the space
    // Code points, so a character beyond the 16-bit range takes one (blank) cell, not two.
    const QList<uint> codes = text.toUpper().toUcs4();
    for (int i = 0; i < cells && i < codes.size(); ++i) {
        const uint c = codes[i];
        line[size_t(i)] = c >= 32 && c <= 95 ? int(c - 32) : noGlyph;
    }
    return line;
}

}  // namespace IndicatorText
