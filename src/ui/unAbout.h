#pragma once

#include <QDialog>

#include "ui/DialogPrompts.h"

class QFrame;
class QLabel;
class QPushButton;
class SettingsStore;

// The about box: the logo, the version, the program's web and mail addresses and the buttons
// that open them. The addresses are main-key values "WebAddress" and "MailAddress"; missing or
// empty ones give the program's own defaults.
class TfmAbout : public QDialog {
    Q_OBJECT
public:
    static const char* const DefaultWebAddress;
    static const char* const DefaultMailAddress;

    // store may be null (the defaults are used then).
    explicit TfmAbout(SettingsStore* store, TDialogPrompts& prompts = TDialogPrompts::Desktop(),
                      QWidget* parent = nullptr);

    // Creates the box, shows it modally and releases it. The main window sets FDialogOpen and
    // disables "About..." around this call.
    static void Execute(SettingsStore* store, QWidget* parent = nullptr,
                        TDialogPrompts& prompts = TDialogPrompts::Desktop());

    static QString WebAddress(SettingsStore* store);
    static QString MailAddress(SettingsStore* store);
    // "mailto:" the address, with the subject "Quillotrope feedback".
    static QUrl MailUrl(const QString& address);

    QFrame *Bevel1, *Bevel2;
    QLabel *Image2, *StaticText1, *lbWeb, *lbMail;
    QPushButton *btOk, *btAcknowledgments, *btWebSite, *btEmail;

public slots:
    void btWebSiteClick();
    void btEmailClick();
    void btAcknowledgmentsClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    TDialogPrompts& FPrompts;
    QString FWebAddress;
    QString FMailAddress;
};
