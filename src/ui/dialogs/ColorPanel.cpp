/*
 * Paints one colour as a small square and lets the user drag it onto another panel. A left press
 * records the starting point, a move beyond the system's drag distance starts a drag with
 * mimeFor() data, and the receiving panel decodes that with colorFrom() when the drag enters,
 * moves and drops. Colours from code and from drops both go through setColor(), but only a drop
 * emits colorDropped().
 */
#include "ui/dialogs/ColorPanel.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QtEndian>

const char* const ColorPanel::mimeType = "application/x-quillotrope-color";

ColorPanel::ColorPanel(int tag, QWidget* parent) : QFrame(parent), m_tag(tag) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
    setFixedSize(25, 25);
    setAcceptDrops(true);
}

void ColorPanel::setColor(quint32 color) {
    if (color == m_color) return;
    m_color = color;
    update();
}

void ColorPanel::setDragEnabled(bool enabled) {
    m_dragEnabled = enabled;
    setAcceptDrops(enabled);
}

QMimeData* ColorPanel::mimeFor(quint32 color) {
    auto* mime = new QMimeData;
    QByteArray bytes(4, '\0');
    // The byte order is fixed whatever the processor: 0x12345678 is stored as 78 56 34 12, top
    // byte included. The colour data added below carries only red, green and blue.
    qToLittleEndian(color, bytes.data());
    mime->setData(mimeType, bytes);
    mime->setColorData(QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF));
    return mime;
}

std::optional<quint32> ColorPanel::colorFrom(const QMimeData* mime) {
    if (!mime || !mime->hasFormat(mimeType)) return {};
    const QByteArray bytes = mime->data(mimeType);
    // The decoding below reads exactly four bytes, so data of another length is treated as no
    // colour.
    if (bytes.size() != 4) return {};
    return qFromLittleEndian<quint32>(bytes.constData());
}

void ColorPanel::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(contentsRect(),
                     QColor(m_color & 0xFF, (m_color >> 8) & 0xFF, (m_color >> 16) & 0xFF));
    // The base class paints the frame with a painter of its own, and a widget can have only one
    // active painter.
    painter.end();
    QFrame::paintEvent(event);
}

void ColorPanel::mousePressEvent(QMouseEvent* event) {
    m_pressed = event->button() == Qt::LeftButton;
    m_pressPos = event->position().toPoint();
    QFrame::mousePressEvent(event);
}

void ColorPanel::mouseMoveEvent(QMouseEvent* event) {
    if (!m_pressed || !m_dragEnabled || !(event->buttons() & Qt::LeftButton)) return;
    if ((event->position().toPoint() - m_pressPos).manhattanLength() <
        QApplication::startDragDistance())
        return;
    // Cleared before exec(), which blocks until the drop, so that later moves cannot start a
    // second drag from the same press.
    m_pressed = false;
    auto* drag = new QDrag(this);
    drag->setMimeData(mimeFor(m_color));
    QPixmap swatch(size());
    swatch.fill(QColor(m_color & 0xFF, (m_color >> 8) & 0xFF, (m_color >> 16) & 0xFF));
    drag->setPixmap(swatch);
    drag->setHotSpot(m_pressPos);
    drag->exec(Qt::CopyAction);
}

void ColorPanel::dragEnterEvent(QDragEnterEvent* event) {
    if (colorFrom(event->mimeData())) event->acceptProposedAction();
}

void ColorPanel::dragMoveEvent(QDragMoveEvent* event) {
    if (colorFrom(event->mimeData())) event->acceptProposedAction();
}

void ColorPanel::dropEvent(QDropEvent* event) {
    const auto color = colorFrom(event->mimeData());
    if (!color) return;
    event->acceptProposedAction();
    setColor(*color);
    emit colorDropped();
}
