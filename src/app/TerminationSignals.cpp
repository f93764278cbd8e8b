#include "TerminationSignals.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <utility>

namespace {

int gSignalPipe[2] = {-1, -1};
std::atomic<int> gSignalsSeen{0};
bool gRequested = false;
std::function<void()> gHandler;

// What an exit() from inside the run does on the way out; null outside the run.
std::function<void()>* gExitHandler = nullptr;

void runExitHandler() {
    if (std::function<void()>* handler = std::exchange(gExitHandler, nullptr)) (*handler)();
}

// Only async-signal-safe work here: one byte into the pipe, or the end for a second signal.
void writeSignalByte(int sig) {
    if (gSignalsSeen.fetch_add(1) > 0) ::_exit(128 + sig);
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(gSignalPipe[1], &byte, 1);
}

// Closes a dialog from inside its own event loop, as its close box would.
void closeDialog(QDialog* dialog) {
    QTimer::singleShot(0, dialog, [d = QPointer<QDialog>(dialog)] {
        if (d && d->isVisible()) d->done(QDialog::Rejected);
    });
}

// Once the program is ending, no dialog waits for an answer: not the ones open at the signal
// (a dialog's nested event loop is where the signal arrives), and not the ones that the way
// out opens, such as the report of a failed save.
class DialogCloser : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show)
            if (auto* dialog = qobject_cast<QDialog*>(watched)) closeDialog(dialog);
        return false;
    }
};

void onSignalByte() {
    char byte;
    [[maybe_unused]] const ssize_t n = ::read(gSignalPipe[0], &byte, 1);
    if (gRequested) return;
    gRequested = true;
    qApp->installEventFilter(new DialogCloser(qApp));
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QDialog*>(w); dialog && dialog->isVisible())
            closeDialog(dialog);
    if (gHandler) QTimer::singleShot(0, qApp, gHandler);
}

}  // namespace

void installTerminationSignals() {
    if (gSignalPipe[0] >= 0) return;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, gSignalPipe) != 0) return;
    auto* notifier =
        new QSocketNotifier(gSignalPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, onSignalByte);
    struct sigaction action = {};
    action.sa_handler = writeSignalByte;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(sig, &action, nullptr);
}

bool terminationRequested() {
    return gRequested;
}

void onTerminationSignal(std::function<void()> handler) {
    gHandler = std::move(handler);
    if (gRequested && gHandler) QTimer::singleShot(0, qApp, gHandler);
}

UnexpectedExitGuard::UnexpectedExitGuard(std::function<void()> handler)
    : m_handler(std::move(handler)) {
    // Registered only now, so that it runs before anything made during start-up is torn down.
    static const bool registered = std::atexit(runExitHandler) == 0;
    if (registered) gExitHandler = &m_handler;
}

UnexpectedExitGuard::~UnexpectedExitGuard() {
    gExitHandler = nullptr;
}
