#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

// The start-up diagnostic: tells the user that the sound card offers no tone controls, or that
// another copy of the program runs the software tone, so that this one has none. The caller
// reads doNotAsk() after the modal run, however the dialog was closed, and stores it.
class DiagnosticDialog : public QDialog {
    Q_OBJECT
public:
    enum class Cause { NoToneHardware, ToneInAnotherCopy };

    explicit DiagnosticDialog(Cause cause = Cause::NoToneHardware, QWidget* parent = nullptr);

    bool doNotAsk() const;

    // Shows the dialog modally and returns the state of "Do not display this message ...".
    static bool execute(Cause cause = Cause::NoToneHardware, QWidget* parent = nullptr);

    QLabel* warningLabel;
    QLabel *notDetectedLabel, *causeLabel, *causeEndLabel, *featuresLabel, *featuresEndLabel,
        *futureLabel;
    QCheckBox* doNotAskCheck;
    QPushButton* yesButton;

protected:
    void changeEvent(QEvent* event) override;
};
