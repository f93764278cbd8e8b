#include "ui/unDiagnose.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

TfmDiagnose::TfmDiagnose(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setWindowTitle(QStringLiteral("Quillotrope: start-up diagnostic"));
    setWindowIcon(QIcon(QStringLiteral(":/about/Warning.png")));
    setFixedSize(372, 165);
    move(208, 159);

    Image2 = new QLabel(this);
    Image2->setGeometry(8, 8, 34, 34);
    Image2->setPixmap(QPixmap(QStringLiteral(":/about/Warning.png")));

    // Six separate lines, each exactly as written (trailing blanks included).
    const struct {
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
    for (const auto& line : lines) {
        *line.label = new QLabel(QString::fromLatin1(line.text), this);
        (*line.label)->move(56, line.top);
        (*line.label)->adjustSize();
    }

    cbDoNotAsk = new QCheckBox(tr("Do not display this message in the future"), this);
    cbDoNotAsk->move(56, 104);
    cbDoNotAsk->resize(std::max(217, cbDoNotAsk->sizeHint().width()), 17);

    btYes = new QPushButton(tr("OK"), this);
    btYes->setGeometry(148, 132, 75, 25);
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
