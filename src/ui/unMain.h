#pragma once

#include <QImage>
#include <QWidget>

// The main window: a frameless 80 x 134 skinned window that wires the mixer, the sound
// model, the skin, the settings, the tray and the dialogs together.
class TfmMain : public QWidget {
    Q_OBJECT
public:
    explicit TfmMain(QWidget* parent = nullptr);
    ~TfmMain() override;

    // The back buffer; the window's pixels are copied from it only.
    const QImage& buffer() const { return imBuffer; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void ApplyWindowShape();

    QImage imBuffer;
};
