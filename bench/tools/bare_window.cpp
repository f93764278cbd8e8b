// The floor for start-up: a bare Qt program that maps one frameless 80 x 134 widget, as the
// program's window is, and does nothing else.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window(nullptr, Qt::FramelessWindowHint);
    window.setFixedSize(80, 134);
    window.show();
    return app.exec();
}
