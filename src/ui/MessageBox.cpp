/*
 * Shows message boxes whose text is kept to a bounded size. Text that is too long is shortened for
 * display, and the full version moves to the box's details. Both ways of showing a box prepare it
 * first and only then run it, and extra details are joined to whatever the preparation stored.
 */
#include "ui/MessageBox.h"

#include <QApplication>
#include <QRegularExpression>
#include <QStringList>

namespace MessageBox {

QString shownText(const QString& text) {
    QStringList lines = text.split(u'\n');
    bool cut = false;
    if (lines.size() > kMaxLines) {
        lines = lines.mid(0, kMaxLines);
        // The mark takes the place of the last line kept, so kMaxLines - 1 lines of real text
        // remain.
        lines.back() = QStringLiteral("…");
        cut = true;
    }
    static const QRegularExpression longRun(
        QStringLiteral("\\S{%1,}").arg(MessageBox::kMaxRunLength + 1));
    for (QString& line : lines) {
        const QRegularExpressionMatch run = longRun.match(line);
        // The mark counts towards the limit. With a limit of 5, "ab cdefghij" has its run at 3 and
        // keeps 3 + 5 - 1 = 7 characters, giving "ab cdef…". Anything after the run on that line
        // goes too.
        qsizetype keep = run.hasMatch() ? run.capturedStart() + kMaxRunLength - 1 : line.size();
        if (line.size() > kMaxLineLength) keep = std::min<qsizetype>(keep, kMaxLineLength - 1);
        if (keep >= line.size()) continue;
        line = line.left(keep) + QStringLiteral("…");
        cut = true;
    }
    // Uncut text is returned unchanged, which lets prepare detect a cut by comparing the two.
    return cut ? lines.join(u'\n') : text;
}

// Call it before the box is shown: changing a window flag hides a visible window.
void prepare(QMessageBox& box, const QString& text) {
    const QString shown = shownText(text);
    box.setText(shown);
    if (shown != text) box.setDetailedText(text);
    // A box under the program's own stay-on-top window could not be seen or answered.
    bool onTop = false;
    for (const QWidget* w : QApplication::topLevelWidgets())
        onTop |= w != &box && w->isVisible() && w->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    if (onTop) box.setWindowFlag(Qt::WindowStaysOnTopHint);
}

QMessageBox::StandardButton exec(QMessageBox::Icon icon, const QString& title, const QString& text,
                                 QMessageBox::StandardButtons buttons, QWidget* parent) {
    QMessageBox box(icon, title, QString(), buttons, parent);
    // Blocks only the parent's windows; without a parent, exec() blocks the whole program.
    if (parent) box.setWindowModality(Qt::WindowModal);
    prepare(box, text);
    return QMessageBox::StandardButton(box.exec());
}

void execWithDetails(QMessageBox::Icon icon, const QString& title, const QString& text,
                     const QString& details) {
    if (details.isEmpty()) {
        exec(icon, title, text);
        return;
    }
    QMessageBox box(icon, title, QString(), QMessageBox::Ok);
    prepare(box, text);
    // Setting the details replaces the earlier ones, so the full text that prepare may have put
    // there is placed in front of the new details.
    box.setDetailedText(box.detailedText().isEmpty() ? details
                                                     : box.detailedText() + "\n\n" + details);
    box.exec();
}

}  // namespace MessageBox
