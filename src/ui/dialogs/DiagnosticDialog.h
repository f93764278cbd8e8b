#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

// The start-up diagnostic: tells the user that the sound card offers no tone controls. The
// caller reads doNotAsk() after the modal run, however the dialog was closed, and stores it.
class DiagnosticDialog : public QDialog {
    Q_OBJECT
public:
    explicit DiagnosticDialog(QWidget* parent = nullptr);

    bool doNotAsk() const;

    // Shows the dialog modally and returns the state of "Do not display this message ...".
    static bool execute(QWidget* parent = nullptr);

    QLabel* warningLabel;
    QLabel *notDetectedLabel, *causeLabel, *causeEndLabel, *featuresLabel, *featuresEndLabel,
        *futureLabel;
    QCheckBox* doNotAskCheck;
    QPushButton* yesButton;

protected:
    void changeEvent(QEvent* event) override;
};
