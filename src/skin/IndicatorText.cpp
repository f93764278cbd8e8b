#include "skin/IndicatorText.h"

#include <QList>

namespace IndicatorText {

Cells cellsOf(const QString& text) {
    Cells line;
    line.fill(0);  // glyph 0 is the space
    // Code points, so a character beyond the 16-bit range takes one (blank) cell, not two.
    // Each is upper-cased on its own: a whole-string capital may grow ("ß" to "SS") and
    // shift every later cell.
    const QList<uint> codes = text.toUcs4();
    for (int i = 0; i < cells && i < codes.size(); ++i) {
        const uint c = QChar::toUpper(codes[i]);
        line[size_t(i)] = c >= 32 && c <= 95 ? int(c - 32) : noGlyph;
    }
    return line;
}

}  // namespace IndicatorText
