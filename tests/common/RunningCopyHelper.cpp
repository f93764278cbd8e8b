// A process for the running copy tests:
//   running_copy_helper copy            answers as a running copy; prints "activated" when asked
//   running_copy_helper wrong-answer    holds its lock and socket but answers as another program
//   running_copy_helper other-pid PID   holds the lock and the socket of process PID, answering
//                                       as that copy would
//   running_copy_helper deaf            answers as a copy but never comes to the front
//   running_copy_helper hang-up         holds its lock and socket; asked anything, it prints
//                                       "asked" and hangs up without a word once a line comes
//                                       on its standard input, so that a test acts meanwhile
//   running_copy_helper idle            runs without answering, as a copy with nowhere to listen
//   running_copy_helper crowded         answers as a copy, but with every descriptor taken once
//                                       it listens ("ready"), until a line comes on its standard
//                                       input ("uncrowded")
//   running_copy_helper prove PID       prints what RunningCopy::prove says of PID ("gone",
//                                       "running" or "cannot tell") as a copy of the same
//                                       program would see it, and ends
// Each prints "ready" once it listens.
#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSocketNotifier>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "common/FileLock.h"
#include "common/RunningCopy.h"

namespace {

void ready() {
    std::puts("ready");
    std::fflush(stdout);
}

// Listens where the copy `pid` would, answering every line with `reply`; with none, hangs up on
// cue.
int impersonate(qint64 pid, const QByteArray& reply) {
    const QString folder = RunningCopy::folder();
    FileLock lock(QStringLiteral("%1/%2.lock").arg(folder).arg(pid));
    if (!lock.lock(0)) return 1;
    QLocalServer server;
    const QString path = QStringLiteral("%1/%2.socket").arg(folder).arg(pid);
    QLocalServer::removeServer(path);
    if (!server.listen(path)) return 1;
    QObject::connect(&server, &QLocalServer::newConnection, [&] {
        QLocalSocket* socket = server.nextPendingConnection();
        QObject::connect(socket, &QLocalSocket::readyRead, [socket, reply] {
            socket->readAll();
            if (!reply.isEmpty()) {
                socket->write(reply);
                return;
            }
            std::puts("asked");
            std::fflush(stdout);
            std::string cue;
            std::getline(std::cin, cue);
            socket->abort();
        });
    });
    ready();
    return QCoreApplication::exec();
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.value(0) == QLatin1String("copy")) {
        RunningCopy copy;
        if (!copy.listen()) return 1;
        QObject::connect(&copy, &RunningCopy::activationRequested, [] {
            std::puts("activated");
            std::fflush(stdout);
        });
        ready();
        return app.exec();
    }
    if (args.value(0) == QLatin1String("wrong-answer")) return impersonate(::getpid(), "hello\n");
    if (args.value(0) == QLatin1String("deaf"))
        return impersonate(::getpid(), "quillotrope " + QByteArray::number(::getpid()) + '\n');
    if (args.value(0) == QLatin1String("hang-up")) return impersonate(::getpid(), {});
    if (args.value(0) == QLatin1String("crowded")) {
        RunningCopy copy;
        if (!copy.listen()) return 1;
        QSocketNotifier cue(STDIN_FILENO, QSocketNotifier::Read);
        // Called once before the descriptors go: the sanitizers' first check of a call needs
        // descriptors of its own.
        cue.setEnabled(true);
        std::vector<int> taken;
        for (int fd; (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;) taken.push_back(fd);
        QObject::connect(&cue, &QSocketNotifier::activated, [&] {
            cue.setEnabled(false);
            for (const int fd : taken) ::close(fd);
            std::puts("uncrowded");
            std::fflush(stdout);
        });
        ready();
        return app.exec();
    }
    if (args.value(0) == QLatin1String("idle")) {
        ready();
        return app.exec();
    }
    if (args.value(0) == QLatin1String("prove")) {
        const char* said[] = {"gone", "running", "cannot tell"};
        std::puts(said[int(RunningCopy::prove(args.value(1).toLongLong()))]);
        return 0;
    }
    if (args.value(0) == QLatin1String("other-pid")) {
        const qint64 pid = args.value(1).toLongLong();
        return impersonate(pid, "quillotrope " + QByteArray::number(pid) + '\n');
    }
    return 2;
}
