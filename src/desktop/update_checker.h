#pragma once

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <functional>
#include <string>

class QNetworkReply;

namespace qm {

// One look at the product site's release feed, on the event thread and never waiting for it: the
// request runs while frames go on, and its answer arrives as an event. A newer version is handed
// to `found` at most once; every failure (no network, a name that does not resolve, an
// untrusted certificate, a redirect to a less safe scheme, an error status, no answer for 10 s, a
// body past 1 MiB, a body that is no feed) ends the check without a word.
class UpdateChecker : public QObject {
  public:
    using Found = std::function<void(std::string version)>;

    static constexpr int kTimeoutMs = 10'000;    // without a byte moving, on connecting or reading
    static constexpr qint64 kMaxBody = 1 << 20;  // a feed is a few hundred bytes

    // https://{site}/dl/releases.json
    static QUrl feed_url(const QString& site);

    UpdateChecker(QUrl feed, Found found, QObject* parent = nullptr);
    ~UpdateChecker() override;

    // Sends the one request; later calls do nothing.
    void start();
    // Whether the check has ended, one way or the other.
    bool done() const { return done_; }

  private:
    void read_some();
    void finish();
    void give_up();

    QUrl feed_;
    Found found_;
    QNetworkAccessManager network_;
    QPointer<QNetworkReply> reply_;
    QByteArray body_;
    bool started_ = false;
    bool done_ = false;
};

}  // namespace qm
