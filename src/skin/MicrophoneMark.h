#pragma once

#include <QIcon>
#include <QImage>

// The small muted-microphone mark in the bottom-right corner of the tray icon: a microphone
// on a dark plate, struck through in red, so that it stands out on any of the icon choices.
namespace MicrophoneMark {

// The corner square the mark takes at `size` pixels: about two fifths of the icon, never less
// than 6 pixels.
QRect area(int size);

// Draws the mark onto `image` (square, any size), on the pixel grid so that it stays crisp.
void draw(QImage& image);

// `icon` with the mark, drawn afresh at each size a tray asks for; it lists the sizes the
// icon lists.
QIcon marked(const QIcon& icon);

}  // namespace MicrophoneMark
