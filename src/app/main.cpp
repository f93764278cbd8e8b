#include <QApplication>

#include "ui/unMain.h"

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
    QApplication::setApplicationDisplayName(QStringLiteral("Quillotrope"));
    TfmMain window;
    window.show();
    return app.exec();
}
