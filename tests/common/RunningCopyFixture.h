#pragma once

// A runtime folder of the test's own, for the test's process and the running_copy_helper
// processes it starts (tests/common/RunningCopyHelper.cpp); every process it started is killed
// at the end. A target that uses it defines RUNNING_COPY_HELPER, the helper's path.
#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>
#include <memory>
#include <vector>

class RunningCopyFixture : public ::testing::Test {
protected:
    QTemporaryDir runtime;
    std::vector<std::unique_ptr<QProcess>> processes;

    void SetUp() override {
        ASSERT_TRUE(runtime.isValid());
        qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    }
    void TearDown() override {
        for (auto& p : processes) {
            p->kill();
            p->waitForFinished();
        }
        qunsetenv("XDG_RUNTIME_DIR");
    }

    QProcess& run(const QString& program, const QStringList& args) {
        processes.push_back(std::make_unique<QProcess>());
        QProcess& p = *processes.back();
        p.start(program, args);
        EXPECT_TRUE(p.waitForStarted());
        return p;
    }
    // True when the next line `p` prints is `line`, within 5 s.
    static bool waitForLine(QProcess& p, const QByteArray& line) {
        while (!p.canReadLine())
            if (!p.waitForReadyRead(5000)) return false;
        return p.readLine() == line;
    }
    // A helper that says when it listens.
    QProcess& helper(const QStringList& args) {
        QProcess& p = run(RUNNING_COPY_HELPER, args);
        EXPECT_TRUE(waitForLine(p, "ready\n")) << args.join(' ').toStdString();
        return p;
    }
};
