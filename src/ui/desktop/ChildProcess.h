#pragma once

#include <QStringList>
#include <functional>

// Starts a program that may outlive this one and tells the caller how it ended, while the
// caller still cares.
//
// Desktop openers hand over to the user's program and exit, but some wait for that program
// (a browser) for as long as it runs; QProcess would kill them when this program ends, so they
// are spawned here instead and never killed or waited for at exit. The child gets this
// program's environment.
namespace ChildProcess {

// Runs command (the program as an absolute path, then its arguments). onEnded(exitCode) is
// called on the UI thread at most once, with -1 for a program killed by a signal, and only
// when the program ends within watchMs; an ended child is always reaped. Returns false when
// the program could not be started.
bool start(const QStringList& command, int watchMs, std::function<void(int exitCode)> onEnded);

}  // namespace ChildProcess
