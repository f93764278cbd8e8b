#pragma once

#include <QFrame>
#include <QPoint>
#include <optional>

class QMimeData;

// A sunken colour swatch of the options dialog. It holds one colour (red in the low byte,
// kept as given, top byte included) and, when dragging is enabled, hands it to another panel
// by drag and drop.
class ColorPanel : public QFrame {
    Q_OBJECT
public:
    // The mime type of a colour dragged between panels: the colour as 4 little-endian bytes.
    static const char* const mimeType;

    ColorPanel(int tag, QWidget* parent = nullptr);

    int tag() const { return m_tag; }
    quint32 color() const { return m_color; }
    void setColor(quint32 color);
    void setDragEnabled(bool enabled);

    static QMimeData* mimeFor(quint32 color);
    static std::optional<quint32> colorFrom(const QMimeData* mime);

signals:
    // The panel took a colour dropped on it (also when it was dropped on itself).
    void colorDropped();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    int m_tag;
    quint32 m_color = 0x800000;  // navy
    bool m_dragEnabled = true;
    QPoint m_pressPos;
    bool m_pressed = false;
};
