#include "ui/unMain.h"

#include <QPaintEvent>
#include <QPainter>

#include "ui/WindowGeometry.h"

TfmMain::TfmMain(QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      imBuffer(kWindowWidth, kWindowHeight, QImage::Format_RGB32) {
    setWindowTitle(QStringLiteral("Quillotrope"));
    setFixedSize(kWindowWidth, kWindowHeight);
    imBuffer.fill(Qt::black);
    ApplyWindowShape();
}

TfmMain::~TfmMain() = default;

void TfmMain::ApplyWindowShape() {
    setMask(WindowShape());
}

void TfmMain::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    const QRect r = event->rect();
    p.drawImage(r.topLeft(), imBuffer, r);
}
