/*
 * Shows one colour as a small framed square and lets the user drag it onto another such square. A
 * left press is remembered, and enough movement turns it into a drag carrying the colour as mime
 * data. The receiving panel decodes that data on enter, move and drop with the same function, so
 * it accepts just what it can also take over. The signal goes out for drops, not for colours set
 * by code.
 */
#include "ui/ColorPanel.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QtEndian>

const char* const TColorPanel::MimeType = "application/x-quillotrope-color";

TColorPanel::TColorPanel(int tag, QWidget* parent) : QFrame(parent), FTag(tag) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
    setFixedSize(25, 25);
    setAcceptDrops(true);
}

void TColorPanel::SetColor(quint32 color) {
    if (color == FColor) return;
    FColor = color;
    update();
}

// Switches both directions: the flag stops drags from starting here, and the widget attribute
// stops drops from arriving.
void TColorPanel::SetDragEnabled(bool enabled) {
    FDragEnabled = enabled;
    setAcceptDrops(enabled);
}

QMimeData* TColorPanel::MimeFor(quint32 color) {
    auto* mime = new QMimeData;
    QByteArray bytes(4, '\0');
    // The fixed byte order makes 0x9797FF travel as FF 97 97 00 on any machine.
    qToLittleEndian(color, bytes.data());
    mime->setData(MimeType, bytes);
    // The standard colour entry is for other programs; ColorFrom does not read it, and it leaves
    // out the top byte.
    mime->setColorData(QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF));
    return mime;
}

std::optional<quint32> TColorPanel::ColorFrom(const QMimeData* mime) {
    if (!mime || !mime->hasFormat(MimeType)) return {};
    const QByteArray bytes = mime->data(MimeType);
    // Data of the right type but another length is refused, so the read below stays within the
    // array.
    if (bytes.size() != 4) return {};
    return qFromLittleEndian<quint32>(bytes.constData());
}

void TColorPanel::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(contentsRect(),
                     QColor(FColor & 0xFF, (FColor >> 8) & 0xFF, (FColor >> 16) & 0xFF));
    // The base class opens its own painter on this widget, and two may not be active on it at
    // once.
    painter.end();
    QFrame::paintEvent(event);
}

void TColorPanel::mousePressEvent(QMouseEvent* event) {
    // Pressing another button clears the flag, so that press cannot start a drag.
    FPressed = event->button() == Qt::LeftButton;
    FPressPos = event->position().toPoint();
    QFrame::mousePressEvent(event);
}

void TColorPanel::mouseMoveEvent(QMouseEvent* event) {
    // No release handler clears FPressed, so the button state is checked as well.
    if (!FPressed || !FDragEnabled || !(event->buttons() & Qt::LeftButton)) return;
    // With a start distance of 10, a move by (4, 5) counts 9 and is still a click.
    if ((event->position().toPoint() - FPressPos).manhattanLength() <
        QApplication::startDragDistance())
        return;
    // Cleared before exec, which runs its own event loop until the drop; one press starts at most
    // one drag.
    FPressed = false;
    auto* drag = new QDrag(this);
    drag->setMimeData(MimeFor(FColor));
    QPixmap swatch(size());
    swatch.fill(QColor(FColor & 0xFF, (FColor >> 8) & 0xFF, (FColor >> 16) & 0xFF));
    drag->setPixmap(swatch);
    // Keeps the swatch under the pointer at the spot where the panel was grabbed.
    drag->setHotSpot(FPressPos);
    drag->exec(Qt::CopyAction);
}

void TColorPanel::dragEnterEvent(QDragEnterEvent* event) {
    if (ColorFrom(event->mimeData())) event->acceptProposedAction();
}

void TColorPanel::dragMoveEvent(QDragMoveEvent* event) {
    if (ColorFrom(event->mimeData())) event->acceptProposedAction();
}

void TColorPanel::dropEvent(QDropEvent* event) {
    const auto color = ColorFrom(event->mimeData());
    if (!color) return;
    event->acceptProposedAction();
    // The colour is set before the signal, so a listener that reads Color() gets the new one.
    SetColor(*color);
    emit ColorDropped();
}
