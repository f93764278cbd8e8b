#pragma once

#include <QFrame>
#include <QPoint>
#include <optional>

class QMimeData;

// A sunken colour swatch of the options dialog. It holds one colour (red in the low byte,
// kept as given, top byte included) and, when dragging is enabled, hands it to another panel
// by drag and drop.
class TColorPanel : public QFrame {
    Q_OBJECT
public:
    // The mime type of a colour dragged between panels: the colour as 4 little-endian bytes.
    static const char* const MimeType;

    TColorPanel(int tag, QWidget* parent = nullptr);

    int Tag() const { return FTag; }
    quint32 Color() const { return FColor; }
    void SetColor(quint32 color);
    void SetDragEnabled(bool enabled);

    static QMimeData* MimeFor(quint32 color);
    static std::optional<quint32> ColorFrom(const QMimeData* mime);

signals:
    // The panel took a colour dropped on it (also when it was dropped on itself).
    void ColorDropped();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    int FTag;
    quint32 FColor = 0x800000;  // navy
    bool FDragEnabled = true;
    QPoint FPressPos;
    bool FPressed = false;
};
