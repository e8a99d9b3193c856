// One running program per data directory: the handshake between two starts, in one process.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "desktop/single_instance.h"

namespace qm {
namespace {

using Claim = SingleInstance::Claim;

std::filesystem::path path_of(const QTemporaryDir& dir) {
    return dir.path().toStdString();
}

// The lock file as a program that died (or whose number is now someone else's) left it.
void leave_claim(const QTemporaryDir& dir, qint64 pid) {
    QFile lock(dir.filePath(QStringLiteral("instance.lock")));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.write(QByteArray::number(pid) + '\n' + QCoreApplication::applicationName().toUtf8() +
               '\n' + QSysInfo::machineHostName().toUtf8() + '\n');
}

TEST(SingleInstance, ASecondStartAsksTheFirstToShowItself) {
    QTemporaryDir dir;
    SingleInstance first(path_of(dir));
    int shown = 0;
    first.on_show = [&] { ++shown; };
    ASSERT_EQ(first.claim(), Claim::Claimed);

    SingleInstance second(path_of(dir));
    EXPECT_EQ(second.claim(), Claim::Running);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(SingleInstance(path_of(dir)).claim(), Claim::Running);
    EXPECT_EQ(shown, 2);

    // Given up (a restart): the next start runs the show.
    first.release();
    SingleInstance restarted(path_of(dir));
    EXPECT_EQ(restarted.claim(), Claim::Claimed);
}

TEST(SingleInstance, AClaimNobodyAnswersForIsTakenOver) {
    QProcess gone;  // a process that ended: its claim is stale
    gone.start(QStringLiteral("true"));
    ASSERT_TRUE(gone.waitForFinished());
    const qint64 pids[] = {gone.processId(), QCoreApplication::applicationPid()};
    for (qint64 pid : pids) {  // ... and one whose number a live program took since
        QTemporaryDir dir;
        leave_claim(dir, pid);
        SingleInstance start(path_of(dir));
        EXPECT_EQ(start.claim(), Claim::Claimed) << pid;
        EXPECT_EQ(SingleInstance(path_of(dir)).claim(), Claim::Running);
    }
}

TEST(SingleInstance, ADirectoryThatCannotHoldAClaimStillRuns) {
    EXPECT_EQ(SingleInstance("/proc/quillmarch-nowhere").claim(), Claim::Unclaimable);
}

}  // namespace
}  // namespace qm
