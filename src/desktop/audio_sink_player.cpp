#include "desktop/audio_sink_player.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QByteArray>
#include <QDeadlineTimer>
#include <QIODevice>
#include <QMediaDevices>
#include <QObject>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace qm {

struct AudioSinkPlayer::Status {
    // From an accepted play until its sound has finished (or failed).
    std::atomic<bool> busy{false};
    // No output device: every later sound is refused at once.
    std::atomic<bool> unavailable{false};
};

namespace {

// The stream asks for a buffer shorter than the shortest effect: the server starts playing only
// once a full buffer is queued, so a longer buffer would hold a short sound back for good.
constexpr int kBufferMs = 10;
// A sink that never reports the end of a sound must not silence the show for the rest of the run.
constexpr int kGraceMs = 1000;
constexpr int kFeedMs = 10;
// At exit the thread ends at once, unless the sound server hangs.
constexpr int kShutdownWaitMs = 500;

class SinkWorker final : public QObject {
  public:
    explicit SinkWorker(std::shared_ptr<AudioSinkPlayer::Status> status)
        : status_(std::move(status)) {
        feed_timer_.setInterval(kFeedMs);
        connect(&feed_timer_, &QTimer::timeout, this, [this] { feed(); });
        deadline_.setSingleShot(true);
        connect(&deadline_, &QTimer::timeout, this, [this] { end_sound(); });
    }

    void start_sound(SharedWav image) {
        if (!opened_) open();
        if (device_.isNull()) {
            status_->unavailable.store(true);
            status_->busy.store(false);
            return;
        }
        const std::optional<PcmLayout> layout = pcm_layout(*image);
        if (!layout || layout->bits_per_sample != 16 || layout->channels == 0 ||
            layout->sample_rate == 0 || layout->data_size == 0) {
            end_sound();
            return;
        }
        QAudioFormat format;
        format.setSampleRate(static_cast<int>(layout->sample_rate));
        format.setChannelCount(layout->channels);
        format.setSampleFormat(QAudioFormat::Int16);
        if (!sink_ || sink_->format() != format) make_sink(format);

        image_ = std::move(image);
        pcm_ = QByteArray::fromRawData(
            reinterpret_cast<const char*>(image_->data() + layout->data_offset),
            static_cast<qsizetype>(layout->data_size));
        written_ = 0;
        // A stream per sound: between effects nothing holds the sound device open.
        io_ = sink_->start();
        if (!io_ || sink_->error() != QAudio::NoError) {
            end_sound();
            return;
        }
        // Should the server grant a longer buffer than asked, silence fills it up to the start.
        const qsizetype least = sink_->bufferSize();
        if (pcm_.size() < least) {
            QByteArray padded(pcm_.constData(), pcm_.size());
            padded.append(least - pcm_.size(), '\0');
            pcm_ = padded;
        }
        const qint64 ms = format.durationForBytes(static_cast<qint32>(pcm_.size())) / 1000;
        deadline_.start(static_cast<int>(ms) + kGraceMs);
        feed();
    }

  private:
    void open() {
        opened_ = true;
        device_ = QMediaDevices::defaultAudioOutput();
    }

    void make_sink(const QAudioFormat& format) {
        sink_ = std::make_unique<QAudioSink>(device_, format);
        sink_->setBufferSize(format.bytesForDuration(kBufferMs * 1000));
        connect(sink_.get(), &QAudioSink::stateChanged, this, [this](QAudio::State s) {
            if (!image_) return;
            const bool all_written = written_ >= pcm_.size();
            if (s == QAudio::StoppedState || (s == QAudio::IdleState && all_written)) end_sound();
        });
    }

    // Push mode: the sink takes what fits; the rest follows as it drains.
    void feed() {
        if (!image_) return;
        if (!io_ || sink_->state() == QAudio::StoppedState) {
            end_sound();
            return;
        }
        while (written_ < pcm_.size()) {
            const qint64 n = io_->write(pcm_.constData() + written_, pcm_.size() - written_);
            if (n <= 0) break;
            written_ += n;
        }
        if (written_ < pcm_.size()) {
            if (!feed_timer_.isActive()) feed_timer_.start();
        } else {
            feed_timer_.stop();
        }
    }

    // The sound has ended, failed or overstayed: close its stream, let go of its image and accept
    // the next one.
    void end_sound() {
        feed_timer_.stop();
        deadline_.stop();
        const bool playing = image_ != nullptr;
        pcm_.clear();
        image_.reset();
        io_ = nullptr;
        if (playing && sink_) sink_->stop();  // stopping reports back here; image_ is gone by then
        status_->busy.store(false);
    }

    std::shared_ptr<AudioSinkPlayer::Status> status_;
    bool opened_ = false;
    QAudioDevice device_;
    std::unique_ptr<QAudioSink> sink_;
    QIODevice* io_ = nullptr;  // owned by the sink, valid while its stream is open
    SharedWav image_;          // the sound now playing
    QByteArray pcm_;           // its samples, or a padded copy of them
    qsizetype written_ = 0;
    QTimer feed_timer_{this};
    QTimer deadline_{this};
};

}  // namespace

AudioSinkPlayer::AudioSinkPlayer() : status_(std::make_shared<Status>()) {}

AudioSinkPlayer::~AudioSinkPlayer() {
    if (!thread_) return;
    thread_->quit();
    if (thread_->wait(QDeadlineTimer(kShutdownWaitMs))) {
        delete thread_;
        return;
    }
    // The thread is stuck inside the sound server's client library (a server that stopped
    // answering), holding a lock that Qt Multimedia's clean-up at exit waits for: half a minute,
    // after which it tears down under the thread's feet. Settings and statistics are saved
    // before the windows close, so the process ends here instead.
    std::fflush(nullptr);
    std::_Exit(EXIT_SUCCESS);
}

bool AudioSinkPlayer::play(SharedWav image) {
    if (!image || status_->unavailable.load()) return false;
    bool idle = false;
    if (!status_->busy.compare_exchange_strong(idle, true)) return false;
    if (!thread_) {
        thread_ = new QThread;
        thread_->setObjectName(QStringLiteral("sound"));
        auto* worker = new SinkWorker(status_);
        worker->moveToThread(thread_);
        QObject::connect(thread_, &QThread::finished, worker, &QObject::deleteLater);
        worker_ = worker;
        thread_->start();
    }
    auto* worker = static_cast<SinkWorker*>(worker_);
    QMetaObject::invokeMethod(
        worker,
        [worker, image = std::move(image)]() mutable { worker->start_sound(std::move(image)); },
        Qt::QueuedConnection);
    return true;
}

std::unique_ptr<SoundPlayer> make_sound_player() {
    return std::make_unique<AudioSinkPlayer>();
}

}  // namespace qm
