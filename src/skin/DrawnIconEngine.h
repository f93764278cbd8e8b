#pragma once

#include <QIconEngine>
#include <QImage>

// An icon drawn afresh at whatever size is asked, so that no tray gets one scaled from another
// size (an XEmbed tray's slot need not be square, nor one of the usual sizes); it lists the
// usual tray sizes, for a tray that picks among them. A subclass draws the square picture.
class DrawnIconEngine : public QIconEngine {
public:
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    // `size` is in device pixels already.
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;

protected:
    // The picture at `size` pixels square.
    virtual QImage image(int size, QIcon::Mode mode, QIcon::State state) const = 0;
};
