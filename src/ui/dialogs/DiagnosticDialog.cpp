#include "ui/dialogs/DiagnosticDialog.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

DiagnosticDialog::DiagnosticDialog(Cause cause, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setWindowTitle(tr("Quillotrope: start-up diagnostic"));
    setWindowIcon(QIcon(QStringLiteral(":/about/Warning.png")));
    move(208, 159);

    warningLabel = new QLabel(this);
    warningLabel->setGeometry(8, 8, 34, 34);
    warningLabel->setPixmap(QPixmap(QStringLiteral(":/about/Warning.png")));
    warningLabel->setAccessibleName(tr("Warning"));

    // Six separate lines, each exactly as written (trailing blanks included).
    struct {
        QLabel** label;
        int top;
        const char* text;
    } lines[] = {
        {&notDetectedLabel, 4, QT_TR_NOOP("Tone adjustments hardware is not detected.")},
        //: the first of two lines of one sentence
        {&causeLabel, 24, QT_TR_NOOP("Probably, sound card is not capable or drivers ")},
        //: the second of two lines of one sentence
        {&causeEndLabel, 37, QT_TR_NOOP("are not properly set.")},
        //: the first of two lines of one sentence
        {&featuresLabel, 56, QT_TR_NOOP("Quillotrope 1.07 allows to adjust volume and balance,")},
        //: the second of two lines of one sentence
        {&featuresEndLabel, 69,
         QT_TR_NOOP("use mute, normalization and presets with current configuration. ")},
        {&futureLabel, 82,
         QT_TR_NOOP("Software tone adjustments will be available in the future releases.")},
    };
    // Where another copy runs the software tone the card is not the cause and no later release
    // brings it: the first two lines say where the tone is, and the others about the card go.
    if (cause == Cause::ToneInAnotherCopy) {
        lines[0].text =
            QT_TR_NOOP("Another copy of Quillotrope runs the software tone adjustments.");
        lines[1].text = QT_TR_NOOP("Treble and bass are adjusted in its window.");
        lines[2].text = lines[5].text = "";
    }
    // At the designed tops; pushed down where the desktop's font is taller than the design.
    int shift = 0, bottom = 0;
    for (const auto& line : lines) {
        *line.label = new QLabel(*line.text ? tr(line.text) : QString(), this);
        (*line.label)->setVisible(*line.text != '\0');
        (*line.label)->adjustSize();
        const int top = line.top + shift;
        if (top < bottom) shift += bottom - top;
        (*line.label)->move(56, line.top + shift);
        bottom = (*line.label)->geometry().bottom() + 1;
    }

    doNotAskCheck = new QCheckBox(tr("Do not display this message in the future"), this);
    doNotAskCheck->move(56, 104 + shift);
    doNotAskCheck->resize(doNotAskCheck->sizeHint().expandedTo(QSize(217, 17)));

    // The designed 372 pixels, wider where the desktop's font makes a line longer.
    int clientWidth = 372;
    for (QWidget* w :
         std::initializer_list<QWidget*>{notDetectedLabel, causeLabel, causeEndLabel, featuresLabel,
                                         featuresEndLabel, futureLabel, doNotAskCheck})
        clientWidth = std::max(clientWidth, w->geometry().right() + 9);
    setFixedSize(clientWidth, 165 + shift);

    yesButton = new QPushButton(tr("OK"), this);
    // The designed 75 by 25, larger where the desktop's font or the language needs it.
    const QSize buttonSize = yesButton->sizeHint().expandedTo(QSize(75, 25));
    yesButton->setGeometry((clientWidth - buttonSize.width()) / 2, 132 + shift, buttonSize.width(),
                           buttonSize.height());
    yesButton->setDefault(true);
    connect(yesButton, &QPushButton::clicked, this, &QDialog::accept);
}

void DiagnosticDialog::changeEvent(QEvent* event) {
    // Its title bar offers only the close box, but some window managers draw a minimize button
    // whatever the window asks for. Minimized, the dialog would hold the start-up out of sight,
    // with no task bar entry to bring it back from: it comes straight back instead.
    if (event->type() == QEvent::WindowStateChange && isMinimized())
        QMetaObject::invokeMethod(
            this, [this] { setWindowState(windowState() & ~Qt::WindowMinimized); },
            Qt::QueuedConnection);
    QDialog::changeEvent(event);
}

bool DiagnosticDialog::doNotAsk() const {
    return doNotAskCheck->isChecked();
}

bool DiagnosticDialog::execute(Cause cause, QWidget* parent) {
    DiagnosticDialog dialog(cause, parent);
    dialog.exec();
    return dialog.doNotAsk();
}
