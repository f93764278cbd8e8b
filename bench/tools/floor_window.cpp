// The floor for a drag step: a bare Qt program with one frameless 80 x 134 widget, as the
// program's window is, that moves a marker to the pointer and writes the pointer's position in
// a text field on every move while the button is held, repainting only those two.
#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

class FloorWindow : public QWidget {
public:
    FloorWindow() : QWidget(nullptr, Qt::FramelessWindowHint) { setFixedSize(80, 134); }

protected:
    void mouseMoveEvent(QMouseEvent* event) override {
        if (!(event->buttons() & Qt::LeftButton)) return;
        update(markerRect());
        m_marker = event->position().toPoint();
        m_text = QString::number(m_marker.x()) + QLatin1Char(',') + QString::number(m_marker.y());
        update(markerRect());
        update(kTextField);
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::darkGray);
        p.setBrush(Qt::white);
        p.drawEllipse(markerRect());
        p.setPen(Qt::white);
        p.drawText(kTextField, Qt::AlignCenter, m_text);
    }

private:
    static constexpr QRect kTextField{10, 4, 60, 14};
    QRect markerRect() const { return QRect(m_marker - QPoint(4, 4), QSize(9, 9)); }
    QPoint m_marker{40, 94};
    QString m_text;
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    FloorWindow window;
    window.show();
    return app.exec();
}
