#pragma once

#include <QString>
#include <QUrl>
#include <QtGlobal>
#include <functional>
#include <optional>

class QWidget;

// One run of a file dialog: what it shows and where it starts.
struct FileRequest {
    QString title;
    QString filter;         // Qt filter text, e.g. "Schemes (*.qcs);;All files (*)"
    QString folder;         // starting folder
    QString fileName;       // name offered in the file name field
    QString defaultSuffix;  // save dialogs: added when the typed name has none
};

// The modal questions the dialogs ask the desktop: file, colour and message dialogs and the
// opening of addresses. The base class shows the real ones; tests derive from it and answer
// without a window.
class DialogPrompts {
public:
    virtual ~DialogPrompts() = default;

    // The chosen file (absolute path), or nothing when the user cancelled.
    virtual std::optional<QString> openFile(QWidget* parent, const FileRequest& request);
    virtual std::optional<QString> saveFile(QWidget* parent, const FileRequest& request);
    // The chosen colour (red in the low byte), or nothing when the user cancelled.
    virtual std::optional<quint32> pickColor(QWidget* parent, quint32 initial);
    virtual void warning(QWidget* parent, const QString& text);
    // Hands the address to the desktop's browser or mail program. onFailure runs when it
    // cannot be opened: at once, or later when the desktop's opener fails.
    virtual void openUrl(const QUrl& url, std::function<void()> onFailure);

    // The prompts used when a dialog is given none.
    static DialogPrompts& desktop();
};
