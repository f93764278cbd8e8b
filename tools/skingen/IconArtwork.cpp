/*
 * Paints the coloured pictures in code, without loading image files. A tray icon starts from a
 * transparent canvas; index 0 is set pixel by pixel and the others go through QPainter, with the
 * muted look painted on top or made by darkening the finished pixels. The program icon is SVG
 * text, which appIcon() renders at the requested size. The three disc colours feed both that SVG
 * and the miniature window, so a change to them reaches both.
 */
#include "IconArtwork.h"

#include <QFont>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QSvgRenderer>
#include <cmath>

namespace {

// The default scheme's disc colours, loud to quiet.
const QColor kHigh(255, 151, 151);
const QColor kMid(255, 255, 0);
const QColor kLow(13, 255, 13);

QImage transparent(int size) {
    // A new QImage has undefined pixels, so the fill is needed before anything is drawn over it.
    QImage img(size, size, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    return img;
}

// Scales each colour channel to 45 percent in integer arithmetic, so 255 becomes 114, and keeps
// alpha, so the icon's outline and soft edges stay as they were.
void darken(QImage& img) {
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb p = img.pixel(x, y);
            img.setPixel(x, y,
                         qRgba(qRed(p) * 9 / 20, qGreen(p) * 9 / 20, qBlue(p) * 9 / 20, qAlpha(p)));
        }
}

// The window in miniature, pixel by pixel: grey body with a dark outline, the green
// indicator, the two tone tracks and the coloured disc.
void miniatureWindow(QImage& img) {
    auto within = [](int x, int y, double cx, double cy, double r) {
        // The added 0.5 measures from the pixel's centre, not its corner, which keeps the circles
        // symmetric about x = 8.
        return std::hypot(x + 0.5 - cx, y + 0.5 - cy) <= r;
    };
    auto inBody = [&](int x, int y) {
        // The body is a rectangle joined to a circle that reaches down to row 15, where just
        // columns 7 and 8 belong to it.
        return (x >= 3 && x <= 12 && y >= 0 && y <= 10) || within(x, y, 8, 10.5, 5.1);
    };
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            if (!inBody(x, y)) continue;
            // A pixel is outline when one of its four neighbours is outside the body. Neighbours
            // may lie at -1 or 16; inBody() is plain arithmetic and reads no image, so that is
            // allowed.
            const bool edge =
                !inBody(x - 1, y) || !inBody(x + 1, y) || !inBody(x, y - 1) || !inBody(x, y + 1);
            // From here on each later match overrides the earlier ones: outline or body grey,
            // highlight, shadow, indicator, tracks, dark ring, and last the disc. Reordering these
            // tests changes the picture.
            QRgb c = edge ? qRgb(48, 48, 48) : qRgb(196, 196, 196);
            if (!edge && (x == 4 || y == 1) && y < 7) c = qRgb(250, 250, 250);
            if (!edge && x == 11 && y < 7) c = qRgb(128, 128, 128);
            if (y >= 2 && y <= 3 && x >= 5 && x <= 10)
                c = y == 2 && x < 9 ? qRgb(0, 255, 0) : qRgb(0, 128, 0);
            if (y == 5 && x >= 5 && x <= 10) c = x < 8 ? qRgb(13, 255, 13) : qRgb(255, 151, 151);
            if (!edge && within(x, y, 8, 11, 4.3)) c = qRgb(70, 70, 70);
            if (within(x, y, 8, 11, 3.2)) {
                // The disc covers rows 8 to 13, so t runs from 0 to 5/6. Row 8 is pure kHigh and
                // row 11, with t = 0.5, is pure kMid. Row 13 has u = 2/3 and gives (93, 255, 8),
                // close to kLow without reaching it.
                const double t = (y - 8) / 6.0;
                const QColor a = t < 0.5 ? kHigh : kMid, b = t < 0.5 ? kMid : kLow;
                const double u = t < 0.5 ? t * 2 : t * 2 - 1;
                c = qRgb(int(a.red() + (b.red() - a.red()) * u),
                         int(a.green() + (b.green() - a.green()) * u),
                         int(a.blue() + (b.blue() - a.blue()) * u));
            }
            img.setPixel(x, y, c);
        }
}

void speaker(QPainter& p, const QColor& body, const QColor& outline) {
    QPainterPath cone;
    // The half-pixel coordinates put the one-pixel pen on pixel centres, so the straight
    // horizontal and vertical edges stay sharp under antialiasing.
    cone.moveTo(1.5, 5.5);
    cone.lineTo(4.5, 5.5);
    cone.lineTo(8.5, 1.5);
    cone.lineTo(8.5, 14.5);
    cone.lineTo(4.5, 10.5);
    cone.lineTo(1.5, 10.5);
    cone.closeSubpath();
    p.setPen(QPen(outline, 1));
    p.setBrush(body);
    p.drawPath(cone);
}

// Two arcs of sound; a faint light halo keeps them visible on dark panels too.
void soundWaves(QPainter& p, const QColor& c) {
    p.setBrush(Qt::NoBrush);
    // The wide pale pen must come first; the narrow one then covers its middle and leaves 0.7 of
    // halo on either side.
    for (const QPen& pen : {QPen(QColor(255, 255, 255, 110), 2.6, Qt::SolidLine, Qt::RoundCap),
                            QPen(c, 1.2, Qt::SolidLine, Qt::RoundCap)}) {
        p.setPen(pen);
        // Qt counts arc angles in sixteenths of a degree from three o'clock. Starting at -50
        // degrees and spanning 100 makes the arc open evenly above and below the axis, to the
        // right of the cone.
        p.drawArc(QRectF(6.5, 5.0, 5, 6), -50 * 16, 100 * 16);
        p.drawArc(QRectF(5.5, 2.5, 9, 11), -55 * 16, 110 * 16);
    }
}

}  // namespace

// An index outside 0 to 3 matches no case and yields a fully transparent icon.
QImage IconArtwork::trayIcon(int index, bool muted) {
    QImage img = transparent(16);
    if (index == 0) {
        miniatureWindow(img);
        if (muted) darken(img);
        return img;
    }
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    switch (index) {
        case 1:
            speaker(p, QColor(150, 150, 150), QColor(16, 16, 16));
            soundWaves(p, QColor(30, 30, 30));
            if (muted) {
                p.setPen(QPen(QColor(220, 0, 0), 2, Qt::SolidLine, Qt::RoundCap));
                p.drawLine(QPointF(2, 2), QPointF(14, 14));
                p.drawLine(QPointF(14, 2), QPointF(2, 14));
            }
            break;
        case 2: {
            // The gradient's centre lies up and left of the ball's centre at (8, 8), which makes
            // the ball look lit from that side.
            QRadialGradient g(QPointF(6, 5), 9);
            g.setColorAt(0, QColor(140, 190, 255));
            g.setColorAt(0.6, QColor(20, 80, 210));
            g.setColorAt(1, QColor(0, 25, 110));
            p.setPen(Qt::NoPen);
            p.setBrush(g);
            p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
            // Antialiasing is turned off for the cross so that its one-pixel bars fill whole
            // pixels; they meet at pixel (5, 5).
            p.setRenderHint(QPainter::Antialiasing, false);
            p.setBrush(QColor(235, 245, 255));
            p.drawRect(5, 3, 1, 5);
            p.drawRect(3, 5, 5, 1);
            break;
        }
        case 3:
            speaker(p, QColor(40, 110, 230), QColor(0, 30, 110));
            soundWaves(p, QColor(0, 50, 160));
            if (muted) {
                p.setPen(QPen(QColor(220, 0, 0), 1.8));
                // Without a fill the loudspeaker stays visible inside the ring.
                p.setBrush(Qt::NoBrush);
                p.drawEllipse(QRectF(1.4, 1.4, 13.2, 13.2));
                // The slash ends on the ring: its radius of 6.6 gives about 4.67 along each axis,
                // so from centre 8 the diagonal points are near 3.33 and 12.67.
                p.drawLine(QPointF(3.4, 3.4), QPointF(12.6, 12.6));
            }
            break;
    }
    // Ends painting before darken() writes to the same image directly.
    p.end();
    if (muted && index == 2) darken(img);
    return img;
}

QImage IconArtwork::logo() {
    QImage img(260, 81, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient bg(0, 0, 260, 81);
    bg.setColorAt(0, QColor(0, 10, 60));
    bg.setColorAt(1, QColor(20, 70, 170));
    // The gradient covers the whole picture, so the undefined pixels of the new image never show.
    p.fillRect(img.rect(), bg);

    // A faint sound disc behind the lettering.
    p.setPen(QPen(QColor(255, 255, 255, 40), 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(222, 40), 30, 30);
    p.drawEllipse(QPointF(222, 40), 21, 21);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 90));
    p.drawEllipse(QPointF(236, 27), 4, 4);

    // The largest title that leaves the disc on the right free.
    QFont title("DejaVu Sans", 30, QFont::Bold, true);
    // Tries sizes from 40 pixels downwards and stops at the first that fits in 182 pixels. If none
    // fits, the last one tried, 13, stays in use.
    for (int px = 40; px > 12; --px) {
        title.setPixelSize(px);
        if (QFontMetrics(title).horizontalAdvance("Quillotrope") <= 182) break;
    }
    p.setFont(title);
    // The translucent dark copy goes first, two pixels right and down, so that the white title
    // lies over its own shadow. The y values are text baselines.
    p.setPen(QColor(0, 0, 30, 160));
    p.drawText(QPointF(14, 47), "Quillotrope");
    p.setPen(Qt::white);
    p.drawText(QPointF(12, 45), "Quillotrope");

    QFont tag("DejaVu Sans", 10, QFont::Normal, true);
    // The pixel size replaces the point size given above, so the line's height does not follow the
    // screen's resolution.
    tag.setPixelSize(12);
    p.setFont(tag);
    p.setPen(QColor(190, 210, 255));
    p.drawText(QPointF(16, 68), "Volume, balance and tone in one disc");
    return img;
}

QImage IconArtwork::warning() {
    QImage img = transparent(34);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath tri;
    tri.moveTo(17, 2);
    tri.lineTo(32, 30);
    tri.lineTo(2, 30);
    tri.closeSubpath();
    // Half of the two-pixel pen falls outside the path, so the triangle, drawn from 2 to 32, still
    // fits in the 34-pixel picture. The round join softens its corners.
    p.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::SquareCap, Qt::RoundJoin));
    p.setBrush(QColor(255, 214, 0));
    p.drawPath(tri);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    QPainterPath bar;
    bar.moveTo(15.3, 10);
    bar.lineTo(18.7, 10);
    bar.lineTo(17.9, 21);
    bar.lineTo(16.1, 21);
    bar.closeSubpath();
    p.drawPath(bar);
    p.drawEllipse(QPointF(17, 25), 1.8, 1.8);
    return img;
}

// The placeholders %1 to %3 take the disc colours from top to bottom as #rrggbb text, for example
// #ff9797 for kHigh. Other percent signs followed by digits in the SVG would be taken as
// placeholders too.
QByteArray IconArtwork::appIconSvg() {
    // The disc in its bezel with the marker up and a little to the right, in the default
    // scheme's colours; drawn on a 64 x 64 grid.
    return QStringLiteral(R"svg(<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">
  <title>Quillotrope</title>
  <defs>
    <linearGradient id="bezel" x1="0" y1="0" x2="64" y2="64" gradientUnits="userSpaceOnUse">
      <stop offset="0" stop-color="#f5f5f5"/>
      <stop offset="1" stop-color="#6e6e6e"/>
    </linearGradient>
    <linearGradient id="groove" x1="0" y1="64" x2="64" y2="0" gradientUnits="userSpaceOnUse">
      <stop offset="0" stop-color="#f0f0f0"/>
      <stop offset="1" stop-color="#5a5a5a"/>
    </linearGradient>
    <linearGradient id="disc" x1="0" y1="10" x2="0" y2="54" gradientUnits="userSpaceOnUse">
      <stop offset="0" stop-color="%1"/>
      <stop offset="0.5" stop-color="%2"/>
      <stop offset="1" stop-color="%3"/>
    </linearGradient>
    <radialGradient id="knob" cx="38" cy="19" r="6" gradientUnits="userSpaceOnUse">
      <stop offset="0" stop-color="#e6ffe6"/>
      <stop offset="1" stop-color="#287828"/>
    </radialGradient>
  </defs>
  <circle cx="32" cy="32" r="30" fill="url(#bezel)" stroke="#282828" stroke-width="1.5"/>
  <circle cx="32" cy="32" r="22" fill="url(#disc)" stroke="url(#groove)" stroke-width="2"/>
  <line x1="32" y1="11" x2="32" y2="53" stroke="#000000" stroke-opacity="0.24"/>
  <circle cx="40" cy="21" r="5" fill="url(#knob)" stroke="#143c14"/>
</svg>
)svg")
        .arg(kHigh.name(), kMid.name(), kLow.name())
        .toUtf8();
}

QImage IconArtwork::appIcon(int size) {
    QImage img = transparent(size);
    QSvgRenderer svg(appIconSvg());
    QPainter p(&img);
    // The target rectangle stretches the 64-unit drawing to the requested size, so the shapes are
    // rasterised afresh instead of scaled from pixels.
    svg.render(&p, QRectF(0, 0, size, size));
    return img;
}
