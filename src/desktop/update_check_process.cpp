/*
 * Runs the update check in a child process and reads back what it prints; the child's own entry
 * point lives here too. The parent side starts the helper once and gathers its standard output.
 * The trimmed text goes to the callback only when the helper exits normally with code zero, stays
 * within kMostOutput, and compare_versions holds for this build's VERSION against it. A deadline
 * timeout, too much output or a failed start all set done_ without a call. The helper side runs
 * one UpdateChecker, prints any newer version, and quits when polling sees it done or after half
 * the deadline.
 */
#include "desktop/update_check_process.h"

#include <QCoreApplication>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "base/version.h"
#include "desktop/command_line.h"
#include "desktop/update_checker.h"
#include "show/update_feed.h"

namespace qm {

UpdateCheckProcess::UpdateCheckProcess(QString program, QStringList arguments, Found found,
                                       int deadline_ms, QObject* parent)
    : QObject(parent),
      program_(std::move(program)),
      arguments_(std::move(arguments)),
      found_(std::move(found)),
      deadline_ms_(deadline_ms) {
    // Stdin and stderr go to the null device, so stdout is the only channel read.
    process_.setProcessChannelMode(QProcess::SeparateChannels);
    process_.setStandardInputFile(QProcess::nullDevice());
    process_.setStandardErrorFile(QProcess::nullDevice());
    connect(&process_, &QProcess::readyReadStandardOutput, this, [this] { read_output(); });
    connect(&process_, &QProcess::finished, this,
            [this](int code, QProcess::ExitStatus status) { finished(code, status); });
    connect(&process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        // A failed start emits no finished signal, so done_ has to be set here or done() would
        // stay false.
        if (error == QProcess::FailedToStart) done_ = true;
    });
    deadline_.setSingleShot(true);
    connect(&deadline_, &QTimer::timeout, this, [this] { stop(); });
}

QStringList UpdateCheckProcess::helper_arguments() {
    return {QStringLiteral("--") + QString::fromLatin1(CHECK_UPDATE_OPTION)};
}

UpdateCheckProcess::~UpdateCheckProcess() {
    // Disconnecting first keeps the kill's finished signal from reaching finished() on an object
    // being destroyed.
    process_.disconnect(this);
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        process_.waitForFinished(1000);
    }
}

void UpdateCheckProcess::start() {
    if (started_) return;
    started_ = true;
    // The deadline starts before the process, so a hang at any stage ends in stop().
    deadline_.start(deadline_ms_);
    process_.start(program_, arguments_, QIODevice::ReadOnly);
}

void UpdateCheckProcess::read_output() {
    output_ += process_.readAllStandardOutput();
    // A version is a short line: a helper that says more is not the one we meant to run.
    if (output_.size() > kMostOutput) stop();
}

void UpdateCheckProcess::stop() {
    // Clearing the output and setting done_ before the kill makes the finished() the kill triggers
    // return early, announcing nothing.
    output_.clear();
    done_ = true;
    deadline_.stop();
    if (process_.state() != QProcess::NotRunning) process_.kill();
}

void UpdateCheckProcess::finished(int code, QProcess::ExitStatus status) {
    deadline_.stop();
    if (done_) return;
    done_ = true;
    output_ += process_.readAllStandardOutput();
    if (status != QProcess::NormalExit || code != 0 || output_.size() > kMostOutput) return;
    // Trimming drops the newline the helper prints, so "1.4.0\n" is compared as "1.4.0".
    const std::string text = output_.trimmed().toStdString();
    output_.clear();
    if (compare_versions(nlohmann::json(std::string(VERSION)), nlohmann::json(text)) && found_)
        found_(text);
}

int run_update_check_helper(const QUrl& feed) {
    UpdateChecker checker(feed, [](const std::string& version) {
        std::printf("%s\n", version.c_str());
        std::fflush(stdout);
    });
    QTimer poll;
    // UpdateChecker has no signal of its own, so its done() is polled every 50 ms.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (checker.done()) QCoreApplication::quit();
    });
    poll.start(50);
    // However the network behaves, the helper ends well within the program's deadline.
    QTimer::singleShot(UpdateCheckProcess::kDeadlineMs / 2, [] { QCoreApplication::quit(); });
    checker.start();
    // A check that ended inside start(), as with a non-HTTPS feed, skips the event loop and
    // returns at once.
    if (!checker.done()) QCoreApplication::exec();
    return 0;
}

int run_update_check_helper() {
    return run_update_check_helper(UpdateChecker::feed_url(QStringLiteral(QUILLMARCH_SITE)));
}

}  // namespace qm
