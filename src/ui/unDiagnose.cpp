/*
 * Lays out the start-up warning by hand in a dialog of fixed size and returns whether its box was
 * ticked. The constructor depends on its order: shift gathers how far the lines have been pushed
 * down, then clientWidth grows to the widest item, and what is placed later uses both.
 */
#include "ui/unDiagnose.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

TfmDiagnose::TfmDiagnose(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setWindowTitle(QStringLiteral("Quillotrope: start-up diagnostic"));
    setWindowIcon(QIcon(QStringLiteral(":/about/Warning.png")));
    move(208, 159);

    Image2 = new QLabel(this);
    Image2->setGeometry(8, 8, 34, 34);
    Image2->setPixmap(QPixmap(QStringLiteral(":/about/Warning.png")));

    // Six separate lines, each exactly as written (trailing blanks included).
    const struct {
        // The address of the member, so that the loop can create the label and fill the public
        // field in one go.
        QLabel** label;
        int top;
        const char* text;
    } lines[] = {
        {&StaticText1, 4, "Tone adjustments hardware is not detected."},
        {&StaticText2, 24, "Probably, sound card is not capable or drivers "},
        {&StaticText3, 37, "are not properly set."},
        {&StaticText4, 56, "Quillotrope 1.07 allows to adjust volume and balance,"},
        {&StaticText5, 69, "use mute, normalization and presets with current configuration. "},
        {&StaticText6, 82, "Software tone adjustments will be available in the future releases."},
    };
    // At the designed tops; pushed down where the desktop's font is taller than the design.
    int shift = 0, bottom = 0;
    for (const auto& line : lines) {
        *line.label = new QLabel(QString::fromLatin1(line.text), this);
        (*line.label)->adjustSize();
        const int top = line.top + shift;
        // With labels 16 pixels high, the third line would start at 37 while the second ends at
        // 40: shift becomes 3. The fifth and sixth lines add 3 each, so all that follows sits 9
        // lower.
        if (top < bottom) shift += bottom - top;
        (*line.label)->move(56, line.top + shift);
        bottom = (*line.label)->geometry().bottom() + 1;
    }

    cbDoNotAsk = new QCheckBox(tr("Do not display this message in the future"), this);
    cbDoNotAsk->move(56, 104 + shift);
    cbDoNotAsk->resize(std::max(217, cbDoNotAsk->sizeHint().width()), 17);

    // The designed 372 pixels, wider where the desktop's font makes a line longer.
    int clientWidth = 372;
    for (QWidget* w :
         std::initializer_list<QWidget*>{StaticText1, StaticText2, StaticText3, StaticText4,
                                         StaticText5, StaticText6, cbDoNotAsk})
        clientWidth = std::max(clientWidth, w->geometry().right() + 9);
    setFixedSize(clientWidth, 165 + shift);

    btYes = new QPushButton(tr("OK"), this);
    // Half of the extra width keeps the button centred: at 464 it moves from 148 to 194.
    btYes->setGeometry(148 + (clientWidth - 372) / 2, 132 + shift, 75, 25);
    btYes->setDefault(true);
    connect(btYes, &QPushButton::clicked, this, &QDialog::accept);
}

bool TfmDiagnose::DoNotAsk() const {
    return cbDoNotAsk->isChecked();
}

bool TfmDiagnose::Execute(QWidget* parent) {
    TfmDiagnose dialog(parent);
    dialog.exec();
    return dialog.DoNotAsk();
}
