// SIGTERM, SIGINT and SIGHUP reach the event loop through a socket pair: the handler only writes
// one byte (all a handler may safely do), the event loop reads it and quits as the user would.
#include <sys/socket.h>
#include <unistd.h>
#include <QSocketNotifier>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <iterator>

#include "platform/platform.h"

namespace qm::platform {

namespace {

constexpr int QUIT_SIGNALS[] = {SIGTERM, SIGINT, SIGHUP};
std::atomic<int> write_end{-1};
std::atomic<int> requests{0};

void on_signal(int signo) {
    // The first request is handled by the event loop; a second one means "now".
    if (requests.fetch_add(1) > 0) _exit(128 + signo);
    const int saved = errno;
    const char byte = static_cast<char>(signo);
    if (write_end >= 0) {
        [[maybe_unused]] const ssize_t n = write(write_end, &byte, 1);
    }
    errno = saved;
}

class SignalWatch final : public QuitRequests {
  public:
    explicit SignalWatch(std::function<void()> quit) : quit_(std::move(quit)) {
        if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, fds_) != 0) return;
        write_end = fds_[1];
        requests = 0;
        notifier_ = std::make_unique<QSocketNotifier>(fds_[0], QSocketNotifier::Read);
        QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(), [this] {
            char buffer[16];
            while (read(fds_[0], buffer, sizeof buffer) > 0) {
            }
            if (quit_) quit_();
        });
        struct sigaction action {};
        action.sa_handler = on_signal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        for (std::size_t i = 0; i < std::size(QUIT_SIGNALS); ++i)
            sigaction(QUIT_SIGNALS[i], &action, &previous_[i]);
    }
    ~SignalWatch() override {
        if (!notifier_) return;
        for (std::size_t i = 0; i < std::size(QUIT_SIGNALS); ++i)
            sigaction(QUIT_SIGNALS[i], &previous_[i], nullptr);
        write_end = -1;
        notifier_.reset();
        close(fds_[0]);
        close(fds_[1]);
    }

  private:
    std::function<void()> quit_;
    int fds_[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> notifier_;
    struct sigaction previous_[std::size(QUIT_SIGNALS)]{};
};

}  // namespace

std::unique_ptr<QuitRequests> watch_quit_requests(std::function<void()> quit) {
    return std::make_unique<SignalWatch>(std::move(quit));
}

}  // namespace qm::platform
