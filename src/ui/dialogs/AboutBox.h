#pragma once

#include <QDialog>

#include "ui/dialogs/DialogPrompts.h"

class QFrame;
class QLabel;
class QPushButton;
class SettingsStore;

// The about box: the logo, the version, the program's web and mail addresses and the buttons
// that open them. The addresses are main-key values "webAddress" and "mailAddress"; missing or
// empty ones give the program's own defaults.
class AboutBox : public QDialog {
    Q_OBJECT
public:
    static const char* const defaultWebAddress;
    static const char* const defaultMailAddress;

    // store may be null (the defaults are used then).
    explicit AboutBox(SettingsStore* store, DialogPrompts& prompts = DialogPrompts::desktop(),
                      QWidget* parent = nullptr);

    // Creates the box, shows it modally and releases it. The main window sets the dialog-open flag
    // and disables "About..." around this call.
    static void execute(SettingsStore* store, QWidget* parent = nullptr,
                        DialogPrompts& prompts = DialogPrompts::desktop());

    static QString webAddress(SettingsStore* store);
    static QString mailAddress(SettingsStore* store);
    // "mailto:" the address, with the subject "Quillotrope feedback".
    static QUrl mailUrl(const QString& address);

    QFrame *dividerLine, *contentFrame;
    QLabel *logoLabel, *versionLabel, *webLabel, *mailLabel;
    QPushButton *okButton, *acknowledgmentsButton, *webSiteButton, *emailButton;

public slots:
    void onWebSiteClicked();
    void onEmailClicked();
    void onAcknowledgmentsClicked();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void openAddress(const QUrl& url, const QString& failure);

    DialogPrompts& m_prompts;
    QString m_webAddress;
    QString m_mailAddress;
};
