/*
 * Runs the real file, colour and message dialogs and passes addresses to the Launcher, turning the
 * user's answer into a plain value. openFile() and saveFile() share runFileDialog() and differ
 * only in the accept mode. The file and colour dialogs block until answered, and cancelling either
 * gives an empty optional.
 */
#include "ui/dialogs/DialogPrompts.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QMessageBox>

#include "ui/MessageBox.h"
#include "ui/desktop/Launcher.h"

namespace {

std::optional<QString> runFileDialog(QWidget* parent, const FileRequest& request,
                                     QFileDialog::AcceptMode mode) {
    QFileDialog dialog(parent, request.title, request.folder, request.filter);
    // Modal to the dialog that asks, so that the tray stays usable (as for every prompt here).
    dialog.setWindowModality(Qt::WindowModal);
    dialog.setAcceptMode(mode);
    // Open also takes a typed name of a file that does not exist; the reader reports it.
    dialog.setFileMode(QFileDialog::AnyFile);
    if (mode == QFileDialog::AcceptSave) {
        dialog.setDefaultSuffix(request.defaultSuffix);
        // An existing file is replaced without asking.
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    }
    if (!request.fileName.isEmpty()) dialog.selectFile(request.fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

}  // namespace

std::optional<QString> DialogPrompts::openFile(QWidget* parent, const FileRequest& request) {
    return runFileDialog(parent, request, QFileDialog::AcceptOpen);
}

std::optional<QString> DialogPrompts::saveFile(QWidget* parent, const FileRequest& request) {
    return runFileDialog(parent, request, QFileDialog::AcceptSave);
}

std::optional<quint32> DialogPrompts::pickColor(QWidget* parent, quint32 initial) {
    // Red is in the low byte: 0x0080FF starts the dialog at red 255, green 128, blue 0. A top byte
    // in the initial value is not carried into the result.
    const QColor start(initial & 0xFF, (initial >> 8) & 0xFF, (initial >> 16) & 0xFF);
    QColorDialog dialog(start, parent);
    dialog.setWindowModality(Qt::WindowModal);
    if (dialog.exec() != QDialog::Accepted) return {};
    const QColor chosen = dialog.selectedColor();
    // An invalid QColor has zero components and would otherwise be returned as black.
    if (!chosen.isValid()) return {};
    return quint32(chosen.red()) | quint32(chosen.green()) << 8 | quint32(chosen.blue()) << 16;
}

void DialogPrompts::warning(QWidget* parent, const QString& text) {
    MessageBox::exec(QMessageBox::Warning, QApplication::applicationDisplayName(), text,
                     QMessageBox::Ok, parent);
}

void DialogPrompts::openUrl(const QUrl& url, std::function<void()> onFailure) {
    // A result of 32 or less counts as failure and is reported before this call returns. The
    // callback keeps its own copy of onFailure for a later failure and drops the code it receives.
    if (Launcher::openUrl(url, [onFailure](int) { onFailure(); }) <= 32) onFailure();
}

DialogPrompts& DialogPrompts::desktop() {
    // Created on first use and kept until the program ends, so dialogs may hold a reference to it.
    static DialogPrompts prompts;
    return prompts;
}
