#pragma once

#include <QMessageBox>
#include <QString>

// The program's message boxes: above its own stay-on-top window, and of a readable size
// whatever they say. A text too long to read in a box (a launch command of any length, a path)
// is shown cut short; the whole text is in the box's details. A sentence wraps, so a line may be
// long (translations make sentences longer); a run without a space cannot wrap and widens the
// box, so it may not.
namespace MessageBox {

// At most this many lines of at most kMaxLineLength characters are shown, with no run of more
// than kMaxRunLength characters without a space.
inline constexpr int kMaxLines = 12;
inline constexpr int kMaxLineLength = 480;
inline constexpr int kMaxRunLength = 140;

// The part of `text` a box shows: the text itself when it fits.
QString shownText(const QString& text);
// Puts the text into the box (shown and, when cut, in full as details) and keeps the box
// above the program's stay-on-top windows.
void prepare(QMessageBox& box, const QString& text);
// A modal box; returns the button that closed it.
QMessageBox::StandardButton exec(QMessageBox::Icon icon, const QString& title, const QString& text,
                                 QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                 QWidget* parent = nullptr);
// A modal box with an Ok button; `details` (empty: none) follow the text's own details when
// the text is cut short.
void execWithDetails(QMessageBox::Icon icon, const QString& title, const QString& text,
                     const QString& details);

}  // namespace MessageBox
