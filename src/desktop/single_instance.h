#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <filesystem>
#include <functional>
#include <memory>

namespace qm {

// One running program per data directory. The first start claims the directory with a lock file
// and listens on a local socket beside it; a later start finds the claim, asks the running
// program to show itself and ends. A claim whose holder is gone (a crash, or a process that took
// its number since) does not answer, and is taken over.
class SingleInstance : public QObject {
  public:
    enum class Claim {
        Claimed,     // this process runs the show
        Running,     // another one does and was asked to show itself
        Unclaimable  // the directory cannot hold a claim (read-only, say): run without one
    };

    explicit SingleInstance(const std::filesystem::path& data_dir);
    ~SingleInstance() override;

    Claim claim();
    // Gives the claim up, before the program replaces itself with a new start.
    void release();

    // Called, from the event loop, when a later start asks this one to show itself.
    std::function<void()> on_show;

  private:
    bool ask_running_to_show();
    void listen();
    void answer(class QLocalSocket* peer);

    std::filesystem::path data_dir_;
    QString socket_name_;
    std::unique_ptr<QLockFile> lock_;
    std::unique_ptr<QLocalServer> server_;
};

}  // namespace qm
