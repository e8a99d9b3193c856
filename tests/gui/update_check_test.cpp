// The update check against a local HTTPS server whose certificate comes from a test CA that only
// this test trusts (Qt's default TLS configuration in this process, nothing in the program):
// a newer version reaches the strip; a flood, silence, a redirect to plain HTTP, an untrusted
// certificate and an error status reach nothing.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <memory>
#include <optional>

#include "desktop/command_line.h"
#include "desktop/update_check_process.h"
#include "desktop/update_checker.h"
#include "show_rig.h"

namespace qm {
namespace {

class UpdateCheck : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        const QString python = QStandardPaths::findExecutable("python3");
        if (python.isEmpty() || QStandardPaths::findExecutable("openssl").isEmpty()) return;
        dir_ = new QTemporaryDir;
        server_ = new QProcess;
        server_->start(
            python, {QStringLiteral(QM_TEST_SUPPORT_DIR "/feed_server.py"), "--dir", dir_->path()});
        QFile ports(dir_->filePath("ports"));
        for (int i = 0; i < 300 && !ports.exists(); ++i)
            QThread::msleep(50);
        if (!ports.open(QIODevice::ReadOnly)) return;
        for (const QByteArray& line : ports.readAll().split('\n')) {
            const QList<QByteArray> words = line.split(' ');
            if (words.size() == 2) ports_[QString::fromUtf8(words[0])] = words[1].toInt();
        }
        // Only the test CA: the system's roots are not consulted either.
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setCaCertificates(QSslCertificate::fromPath(dir_->filePath("ca.pem")));
        QSslConfiguration::setDefaultConfiguration(tls);
    }
    static void TearDownTestSuite() {
        if (server_) {
            server_->kill();
            server_->waitForFinished(5000);
        }
        delete server_;
        delete dir_;
        server_ = nullptr;
        dir_ = nullptr;
    }
    void SetUp() override {
        if (ports_.size() != 3) GTEST_SKIP() << "no python3 and openssl for the test server";
    }

    static QUrl feed(const QString& server, const QString& prefix,
                     const QString& host = "localhost") {
        const QString scheme = server == "plain" ? "http" : "https";
        return QUrl(QString("%1://%2:%3%4/dl/releases.json")
                        .arg(scheme, host)
                        .arg(ports_.value(server))
                        .arg(prefix));
    }
    static QStringList requests() {
        QFile log(dir_->filePath("requests.log"));
        if (!log.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(log.readAll()).split('\n', Qt::SkipEmptyParts);
    }

    // Runs one check to its end, the event loop turning meanwhile; what it announced, and how
    // many frames a 33 ms timer drew while it ran.
    struct Outcome {
        std::optional<std::string> announced;
        int frames = 0;
        qint64 ms = 0;
    };
    static Outcome check(const QUrl& url, test::ShowRig* rig = nullptr) {
        Outcome out;
        UpdateChecker checker(url, [&](std::string v) {
            EXPECT_FALSE(out.announced) << "announced twice";
            out.announced = v;
            if (rig) rig->show->set_update_available(v);
        });
        QTimer frames;
        QObject::connect(&frames, &QTimer::timeout, [&] {
            ++out.frames;
            if (rig) rig->frame();
        });
        frames.start(33);
        QElapsedTimer clock;
        clock.start();
        checker.start();
        while (!checker.done() && clock.elapsed() < 30000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        out.ms = clock.elapsed();
        EXPECT_TRUE(checker.done()) << url.toString().toStdString();
        return out;
    }

    static inline QTemporaryDir* dir_ = nullptr;
    static inline QProcess* server_ = nullptr;
    static inline QMap<QString, int> ports_;
};

TEST_F(UpdateCheck, ANewerVersionReachesTheStrip) {
    test::ShowRig rig;
    rig.start();
    const Outcome out = check(feed("https", "/newer"), &rig);
    EXPECT_EQ(out.announced, "1.4.0");
    rig.frame();
    bool shown = false;
    for (const Item& it : rig.show->canvas().items())
        shown = shown || (it.kind == ItemKind::Text && it.text == "v1.4.0 available");
    EXPECT_TRUE(shown);
    EXPECT_TRUE(requests().contains("https /newer/dl/releases.json QuillMarch/1.3.0"))
        << requests().join('\n').toStdString();
    // A redirect that stays on HTTPS is followed.
    EXPECT_EQ(check(feed("https", "/to-https")).announced, "1.4.0");
}

TEST_F(UpdateCheck, FailuresAndHostileFeedsAnnounceNothing) {
    const struct {
        const char* what;
        QUrl url;
    } cases[] = {
        {"a body past 1 MiB, its length announced", feed("https", "/big")},
        {"a body past 1 MiB, streamed", feed("https", "/flood")},
        {"a redirect to plain HTTP", feed("https", "/to-plain")},
        {"a certificate of an unknown CA", feed("rogue", "/newer")},
        {"a certificate for another name", feed("https", "/newer", "127.0.0.1")},
        {"an error status", feed("https", "/error")},
        {"no feed there", feed("https", "/nothing")},
        {"plain HTTP", feed("plain", "/newer")},
    };
    for (const auto& c : cases) {
        const Outcome out = check(c.url);
        EXPECT_EQ(out.announced, std::nullopt) << c.what;
        EXPECT_LT(out.ms, 8000) << c.what;  // ended by the failure, not by the time-out
    }
    // Neither the redirect nor the plain URL ever reached the plain server.
    for (const QString& line : requests())
        EXPECT_FALSE(line.startsWith("plain ")) << line.toStdString();
}

TEST_F(UpdateCheck, ASilentServerIsGivenUpAfterTenSecondsWhileFramesGoOn) {
    test::ShowRig rig;
    rig.start();
    const Outcome out = check(feed("https", "/silent"), &rig);
    EXPECT_EQ(out.announced, std::nullopt);
    EXPECT_GE(out.ms, UpdateChecker::kTimeoutMs - 500);
    EXPECT_LT(out.ms, UpdateChecker::kTimeoutMs + 5000);
    // The frames never waited for the network: far more than one per second went by.
    EXPECT_GT(out.frames, out.ms / 1000 * 10);
    EXPECT_FALSE(rig.show->update_available());
}

TEST(UpdateCheckUrl, TheFeedLivesOnTheSiteOverHttps) {
    EXPECT_EQ(UpdateChecker::feed_url("quillmarch.example").toString(),
              "https://quillmarch.example/dl/releases.json");
}

// The program runs the check as a helper process and believes its output only as far as a newer
// version: here the helper is a shell saying what each case says.
TEST(UpdateCheckHelper, OnlyANewerVersionFromAHelperThatEndsWellIsAnnounced) {
    const QString sh = QStandardPaths::findExecutable("sh");
    if (sh.isEmpty()) GTEST_SKIP() << "no sh";
    const struct {
        const char* script;
        std::optional<std::string> announced;
    } cases[] = {
        {"echo 1.4.0", "1.4.0"},
        {"printf '  1.10.2\\r\\n'", "1.10.2"},
        {"echo 1.3.0", std::nullopt},                      // ours
        {"echo 1.2.9", std::nullopt},                      // older
        {"echo 1.4.0; exit 3", std::nullopt},              // the helper failed
        {"echo 1.4.0; kill -9 $$", std::nullopt},          // and crashed
        {"echo '1.4.0 or later'", std::nullopt},           // not a version
        {"echo 1.4.0; echo 1.5.0", std::nullopt},          // two
        {"head -c 100000 /dev/zero; echo", std::nullopt},  // a flood
        {"true", std::nullopt},                            // nothing newer
    };
    for (const auto& c : cases) {
        std::optional<std::string> announced;
        UpdateCheckProcess check(sh, {"-c", c.script}, [&](std::string v) {
            EXPECT_FALSE(announced) << "announced twice";
            announced = v;
        });
        check.start();
        QElapsedTimer clock;
        clock.start();
        while (!check.done() && clock.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        EXPECT_TRUE(check.done()) << c.script;
        EXPECT_EQ(announced, c.announced) << c.script;
    }
}

TEST(UpdateCheckHelper, AHelperPastTheDeadlineOrMissingEndsTheCheck) {
    const QString sh = QStandardPaths::findExecutable("sh");
    if (sh.isEmpty()) GTEST_SKIP() << "no sh";
    bool announced = false;
    UpdateCheckProcess slow(
        sh, {"-c", "sleep 20; echo 9.0"}, [&](std::string) { announced = true; }, 300);
    UpdateCheckProcess missing("/nonexistent/quillmarch", {},
                               [&](std::string) { announced = true; });
    slow.start();
    missing.start();
    QElapsedTimer clock;
    clock.start();
    while (!(slow.done() && missing.done()) && clock.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(slow.done());
    EXPECT_TRUE(missing.done());
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_FALSE(announced);
    // A helper still running when the program quits is stopped with it.
    {
        UpdateCheckProcess left(sh, {"-c", "sleep 20"}, {});
        left.start();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
    }
    EXPECT_LT(clock.elapsed(), 8000);
}

TEST(UpdateCheckHelper, TheProgramsHelperOptionIsHiddenAndNeedsNoDisplay) {
    EXPECT_EQ(UpdateCheckProcess::helper_arguments(), QStringList{"--check-for-update"});
    EXPECT_EQ(CommandLine::parse({"quillmarch", "--check-for-update"}).action,
              CommandLine::Action::CheckUpdate);
    EXPECT_FALSE(CommandLine::parse({"quillmarch", "--help"}).text.contains("check-for-update"));
}

}  // namespace
}  // namespace qm
