/*
 * Fetches the release feed over HTTPS and hands any newer version to the callback. start() sends
 * the single request and wires three reply signals. metaDataChanged rejects a declared length past
 * kMaxBody, readyRead appends to body_ at most one byte past the cap, and finished checks the
 * error and HTTP status before newer_release parses the body. finish() and give_up() both clear
 * reply_ before deleting the reply, so later signals find none.
 */
#include "desktop/update_checker.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <string_view>

#include "base/version.h"
#include "show/update_feed.h"

namespace qm {

QUrl UpdateChecker::feed_url(const QString& site) {
    // `site` is a bare host name; the scheme and RELEASE_FEED_PATH are added around it.
    return QUrl(QStringLiteral("https://") + site +
                QString::fromUtf8(RELEASE_FEED_PATH.data(),
                                  static_cast<qsizetype>(RELEASE_FEED_PATH.size())));
}

UpdateChecker::UpdateChecker(QUrl feed, Found found, QObject* parent)
    : QObject(parent), feed_(std::move(feed)), found_(std::move(found)) {}

UpdateChecker::~UpdateChecker() {
    if (reply_) {
        // Disconnecting before the abort keeps its finished signal from running finish() on this
        // object.
        reply_->disconnect(this);
        reply_->abort();
    }
}

void UpdateChecker::start() {
    if (started_) return;
    started_ = true;
    // Only ever HTTPS, with the certificate checked as Qt always checks it (nothing here turns
    // that off); redirects only to the same or a safer scheme.
    if (feed_.scheme() != QLatin1String("https")) {
        // Any other scheme ends the check without a request, so done() is true right after
        // start().
        done_ = true;
        return;
    }
    QNetworkRequest request(feed_);
    const std::string agent = update_user_agent();
    request.setHeader(QNetworkRequest::UserAgentHeader, QByteArray::fromStdString(agent));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(kTimeoutMs);
    reply_ = network_.get(request);
    // Qt buffers no more than this ahead of us, so a flood never piles up unread.
    reply_->setReadBufferSize(64 * 1024);
    connect(reply_, &QNetworkReply::metaDataChanged, this, [this] {
        const QVariant length = reply_->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > kMaxBody) give_up();
    });
    connect(reply_, &QNetworkReply::readyRead, this, [this] { read_some(); });
    connect(reply_, &QNetworkReply::finished, this, [this] { finish(); });
}

void UpdateChecker::read_some() {
    if (!reply_ || !reply_->isOpen()) return;  // a timed-out reply is closed
    // Reads only up to one byte past the room left: with body_ at kMaxBody - 6 bytes, at most 7
    // are read, enough to see the cap crossed.
    body_ += reply_->read(kMaxBody + 1 - body_.size());
    if (body_.size() > kMaxBody) give_up();
}

void UpdateChecker::finish() {
    if (!reply_ || done_) return;
    read_some();
    // read_some() may have given up, which clears reply_.
    if (!reply_) return;  // past the cap
    QNetworkReply* reply = reply_;
    reply_ = nullptr;
    reply->deleteLater();
    done_ = true;
    if (body_.size() > kMaxBody || reply->error() != QNetworkReply::NoError) return;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Any status outside 2xx, such as a redirect not followed or a 404, ends silently.
    if (status < 200 || status > 299) return;
    const auto version = newer_release(
        std::string_view(body_.constData(), static_cast<std::size_t>(body_.size())), VERSION);
    body_.clear();
    if (version && found_) found_(*version);
}

void UpdateChecker::give_up() {
    if (!reply_) return;
    QNetworkReply* reply = reply_;
    reply_ = nullptr;
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
    body_.clear();
    done_ = true;
}

}  // namespace qm
