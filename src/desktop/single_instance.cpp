#include "desktop/single_instance.h"

#include <QCryptographicHash>
#include <QEventLoop>
#include <QLocalSocket>
#include <QTimer>
#include <system_error>

namespace qm {

namespace {

constexpr QByteArrayView SHOW = "show\n";
constexpr QByteArrayView SHOWN = "shown\n";
// Long enough for a program that is busy painting a frame or saving; a holder silent for longer
// is taken for gone.
constexpr int ANSWER_MS = 3000;
// Unix socket paths are short; a data directory with a long path listens under a name of the
// system's temporary folder instead, made from the directory's path.
constexpr qsizetype MAX_SOCKET_PATH = 100;

QString socket_name_for(const std::filesystem::path& dir) {
    const QString beside = QString::fromStdString((dir / "instance.socket").string());
    if (beside.size() <= MAX_SOCKET_PATH) return beside;
    const QByteArray hash = QCryptographicHash::hash(QByteArray::fromStdString(dir.string()),
                                                     QCryptographicHash::Sha256)
                                .toHex()
                                .left(16);
    return QStringLiteral("quillmarch-%1").arg(QString::fromLatin1(hash));
}

}  // namespace

SingleInstance::SingleInstance(const std::filesystem::path& data_dir)
    : data_dir_(data_dir), socket_name_(socket_name_for(data_dir)) {}

SingleInstance::~SingleInstance() {
    release();
}

SingleInstance::Claim SingleInstance::claim() {
    std::error_code ec;
    std::filesystem::create_directories(data_dir_, ec);
    lock_ =
        std::make_unique<QLockFile>(QString::fromStdString((data_dir_ / "instance.lock").string()));
    // A lock whose process is gone is stale at once, whatever its age.
    lock_->setStaleLockTime(0);
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (lock_->tryLock(0)) {
            listen();
            return Claim::Claimed;
        }
        if (lock_->error() != QLockFile::LockFailedError) {
            lock_.reset();
            return Claim::Unclaimable;
        }
        if (ask_running_to_show()) {
            lock_.reset();
            return Claim::Running;
        }
        // Held by a number that now belongs to some other process, or by a program that hangs:
        // either way nobody shows the circus.
        lock_->removeStaleLockFile();
    }
    lock_.reset();
    return Claim::Unclaimable;
}

void SingleInstance::release() {
    server_.reset();
    if (lock_) lock_->unlock();
    lock_.reset();
}

void SingleInstance::listen() {
    server_ = std::make_unique<QLocalServer>();
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    // We hold the claim, so a socket file left here is a dead one.
    QLocalServer::removeServer(socket_name_);
    if (!server_->listen(socket_name_)) {
        server_.reset();  // the strip still runs; a later start then takes over the claim
        return;
    }
    connect(server_.get(), &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* peer = server_->nextPendingConnection()) {
            connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
            connect(peer, &QLocalSocket::readyRead, this, [this, peer] { answer(peer); });
            QTimer::singleShot(ANSWER_MS, peer, [peer] { peer->abort(); });
        }
    });
}

void SingleInstance::answer(QLocalSocket* peer) {
    if (peer->bytesAvailable() < SHOW.size()) return;
    const QByteArray asked = peer->read(SHOW.size());
    if (asked == SHOW) {
        peer->write(SHOWN.data(), SHOWN.size());
        peer->flush();
        if (on_show) on_show();
    }
    peer->disconnectFromServer();
}

// Through an event loop of its own, so that a program that answers from the same thread (the
// tests) is served meanwhile; it runs before any window exists.
bool SingleInstance::ask_running_to_show() {
    QLocalSocket socket;
    QEventLoop loop;
    bool shown = false;
    QTimer timeout;
    timeout.setSingleShot(true);
    connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
    connect(&socket, &QLocalSocket::connected, &loop,
            [&] { socket.write(SHOW.data(), SHOW.size()); });
    connect(&socket, &QLocalSocket::readyRead, &loop, [&] {
        if (socket.bytesAvailable() < SHOWN.size()) return;
        shown = socket.read(SHOWN.size()) == SHOWN;
        loop.quit();
    });
    connect(&socket, &QLocalSocket::errorOccurred, &loop, &QEventLoop::quit);
    connect(&socket, &QLocalSocket::disconnected, &loop, &QEventLoop::quit);
    socket.connectToServer(socket_name_);
    if (socket.state() == QLocalSocket::UnconnectedState) return false;  // nobody listens
    timeout.start(ANSWER_MS);
    loop.exec();
    return shown;
}

}  // namespace qm
