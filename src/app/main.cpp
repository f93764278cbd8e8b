#include <QApplication>

#include "TerminationSignals.h"
#include "ui/MainWindow.h"

namespace {

// The window places, shapes and moves itself, which Wayland does not allow a client to do:
// run through XWayland there unless the user chose a platform.
void preferXcbUnderWayland() {
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) return;
    const bool wayland = qEnvironmentVariableIsSet("WAYLAND_DISPLAY") ||
                         qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland");
    if (wayland) qputenv("QT_QPA_PLATFORM", "xcb");
}

}  // namespace

int main(int argc, char** argv) {
    preferXcbUnderWayland();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillotrope"));
    // No display name of its own: Qt would append it to every dialog's title, and the
    // dialogs already say whose they are.
    // The window hides to the tray and dialogs come and go: only "Exit" (closing the main
    // window) ends the program.
    QApplication::setQuitOnLastWindowClosed(false);
    MainWindow window;
    if (!window.startedUp()) return 1;  // "Sound card not found" was shown
    onTerminationSignal([&window] { window.close(); });
    window.show();
    return app.exec();
}
