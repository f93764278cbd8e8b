#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

// The start-up diagnostic: tells the user that the sound card offers no tone controls. The
// caller reads DoNotAsk() after the modal run, however the dialog was closed, and stores it.
class TfmDiagnose : public QDialog {
    Q_OBJECT
public:
    explicit TfmDiagnose(QWidget* parent = nullptr);

    bool DoNotAsk() const;

    // Shows the dialog modally and returns the state of "Do not display this message ...".
    static bool Execute(QWidget* parent = nullptr);

    QLabel* Image2;
    QLabel *StaticText1, *StaticText2, *StaticText3, *StaticText4, *StaticText5, *StaticText6;
    QCheckBox* cbDoNotAsk;
    QPushButton* btYes;
};
