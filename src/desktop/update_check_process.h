#pragma once

#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QUrl>
#include <functional>
#include <string>

namespace qm {

// The look at the release feed, in a short-lived process of its own: this program again, started
// with a hidden option, runs the check (UpdateChecker) and prints the newer version it found. The
// network and TLS libraries a check loads (some 6 MB, with threads of their own) then never stay
// in the program that runs all day. What the helper prints is believed only as far as a version
// newer than this one; a helper that says more, fails, or outlives the deadline is stopped and
// announces nothing.
class UpdateCheckProcess : public QObject {
  public:
    using Found = std::function<void(std::string version)>;

    // Past the helper's own 10 s transfer time-out: a name lookup can hang longer than that.
    static constexpr int kDeadlineMs = 60'000;
    static constexpr qint64 kMostOutput = 256;

    // Runs `program` with `arguments` as the helper.
    UpdateCheckProcess(QString program, QStringList arguments, Found found,
                       int deadline_ms = kDeadlineMs, QObject* parent = nullptr);
    // The program's own helper: this executable with the hidden option.
    static QStringList helper_arguments();
    // Stops a helper still running.
    ~UpdateCheckProcess() override;

    // Starts the helper; later calls do nothing.
    void start();
    // Whether the check has ended, one way or the other.
    bool done() const { return done_; }

  private:
    void read_output();
    void finished(int code, QProcess::ExitStatus status);
    void stop();

    QString program_;
    QStringList arguments_;
    Found found_;
    int deadline_ms_;
    QProcess process_;
    QTimer deadline_;
    QByteArray output_;
    bool started_ = false;
    bool done_ = false;
};

// The helper's side, in a QCoreApplication: one check of `feed`, the newer version (if any) on a
// line of standard output. The exit status is 0 whatever the check found.
int run_update_check_helper(const QUrl& feed);
// The same for the product site's feed.
int run_update_check_helper();

}  // namespace qm
