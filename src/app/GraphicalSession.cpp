#include "GraphicalSession.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

struct HeldMessage {
    QtMsgType type;
    QString text;
    int line;
    QByteArray file, function, category;  // copies: the context's strings may not outlive it
};

QtMessageHandler gPrevious = nullptr;
QList<HeldMessage> gHeld;

void holdOrFail(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", noGraphicalSessionMessage());
        std::fflush(stderr);
        std::_Exit(1);
    }
    gHeld.append({type, text, context.line, context.file, context.function, context.category});
}

}  // namespace

const char* noGraphicalSessionMessage() {
    return "Quillotrope is a desktop program and needs a graphical session (DISPLAY or "
           "WAYLAND_DISPLAY).";
}

bool lacksGraphicalSession() {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    const bool needsServer =
        platform.isEmpty() || platform.startsWith("xcb") || platform.startsWith("wayland");
    return needsServer && qEnvironmentVariableIsEmpty("DISPLAY") &&
           qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

DisplayFailureGuard::DisplayFailureGuard() {
    gPrevious = qInstallMessageHandler(holdOrFail);
}

DisplayFailureGuard::~DisplayFailureGuard() {
    qInstallMessageHandler(gPrevious);
    for (const HeldMessage& m : std::exchange(gHeld, {})) {
        const auto text = [](const QByteArray& s) { return s.isEmpty() ? nullptr : s.constData(); };
        qt_message_output(m.type, {text(m.file), m.line, text(m.function), text(m.category)},
                          m.text);
    }
}
