/*
 * Reads the indicator's text from a window image by comparing its cells, pixel for pixel, with
 * glyph pictures cut from a Skin drawn in the test process. Both sides are converted to RGB32
 * first, since QImages of different formats compare unequal.
 */
#include "IndicatorReader.h"

#include <QRect>
#include <vector>

#include "skin/IndicatorText.h"
#include "skin/Skin.h"
#include "skin/SkinLayout.h"

namespace {

using namespace SkinLayout;

QRect cellRect(int i) {
    return QRect(firstGlyph + QPoint(glyphCell.width() * i, 0), Glyph);
}

// Glyph k of the strip as the first cell shows it, for characters 32..95.
const std::vector<QImage>& glyphImages() {
    static const std::vector<QImage> glyphs = [] {
        std::vector<QImage> all;
        Skin skin;
        // Entry k holds character 32 + k, so "A" (65) is at index 33.
        for (int c = 32; c < 96; ++c) {
            skin.showIndicatorText(QString(QChar(c)));
            all.push_back(
                skin.bufferImage().copy(cellRect(0)).convertToFormat(QImage::Format_RGB32));
        }
        return all;
    }();
    return glyphs;
}

}  // namespace

bool indicatorShows(const QImage& window, const QString& text) {
    const QImage image = window.convertToFormat(QImage::Format_RGB32);
    const IndicatorText::Cells cells = IndicatorText::cellsOf(text);
    for (int i = 0; i < IndicatorText::cells; ++i) {
        const int k = cells[size_t(i)];
        // noGlyph is tested first so that it is not used as an index; a text with such a cell
        // fails.
        if (k == IndicatorText::noGlyph || image.copy(cellRect(i)) != glyphImages()[size_t(k)])
            return false;
    }
    return true;
}

QString readIndicator(const QImage& window) {
    const QImage image = window.convertToFormat(QImage::Format_RGB32);
    QString text;
    for (int i = 0; i < IndicatorText::cells; ++i) {
        const QImage cell = image.copy(cellRect(i));
        QChar c = '?';
        for (size_t k = 0; k < glyphImages().size(); ++k) {
            if (glyphImages()[k] == cell) {
                // The lowest index wins: where "0" (16) and "O" (47) look alike, the cell reads as
                // "0".
                c = QChar(int(32 + k));
                break;
            }
        }
        text += c;
    }
    while (text.endsWith(' ')) text.chop(1);
    return text;
}
