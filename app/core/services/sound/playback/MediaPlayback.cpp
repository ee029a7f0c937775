#include "core/services/sound/Devices.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QBuffer>
#include <QMediaDevices>
#include <QMediaPlayer>

#include <optional>
#include <utility>

#ifdef Q_OS_LINUX
#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <thread>
#endif

namespace jorvex {
namespace {

using std::chrono::milliseconds;

/// A sound's bytes behind a pipe, which the player reads on its own threads: from a device it would ask for
/// them on the UI thread, and a player that is destroyed there while it waits for more never lets go.
///
/// The bytes flow only once the player has its source and has been told to play. Qt's GStreamer back end
/// seeks from inside setSource, and that seek holds the audio output's state lock while it waits for the
/// demuxer's streaming thread; the streaming thread, on finding the stream, adds that output and sets its
/// state, holding the demuxer's stream lock. Until the first bytes arrive the demuxer cannot find a stream,
/// so the two never meet. A file that lives only in memory was read at once, and hung one start in some sixty
/// under load.
class SoundPipe {
public:
    explicit SoundPipe(QByteArray bytes) : bytes_(std::move(bytes))
    {
#ifdef Q_OS_LINUX
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC) != 0)
            return;
        read_ = ends[0];
        write_ = ends[1];
        stop_ = ::eventfd(0, EFD_CLOEXEC);
        if (stop_ < 0 || ::fcntl(write_, F_SETFL, O_NONBLOCK) != 0)
            closeAll();
#endif
    }
    ~SoundPipe()
    {
#ifdef Q_OS_LINUX
        if (writer_.joinable()) {
            const std::uint64_t stop = 1;
            [[maybe_unused]] const auto written = ::write(stop_, &stop, sizeof stop);
            writer_.join();
        }
        closeAll();
#endif
    }
    SoundPipe(const SoundPipe&) = delete;
    SoundPipe& operator=(const SoundPipe&) = delete;

    /// Empty where there is no such pipe. Our own reading end stays open as long as the pipe, so that the
    /// name never points at another file, and the writer never meets a pipe without readers.
    QUrl url() const
    {
#ifdef Q_OS_LINUX
        return read_ < 0 ? QUrl() : QUrl::fromLocalFile(QString("/proc/self/fd/%1").arg(read_));
#else
        return {};
#endif
    }

    /// Lets the bytes flow; the reader meets their end once all are read.
    void open()
    {
#ifdef Q_OS_LINUX
        if (write_ >= 0)
            writer_ =
                std::thread(&SoundPipe::feed, std::exchange(bytes_, {}), std::exchange(write_, -1), stop_);
#endif
    }

private:
#ifdef Q_OS_LINUX
    /// Writes as fast as the reader takes, and gives up at once when told to stop.
    static void feed(const QByteArray bytes, const int to, const int stop)
    {
        for (qsizetype sent = 0; sent < bytes.size();) {
            pollfd waits[] = {{.fd = to, .events = POLLOUT, .revents = 0},
                              {.fd = stop, .events = POLLIN, .revents = 0}};
            if (::poll(waits, 2, -1) < 0 && errno != EINTR)
                break;
            if (waits[1].revents != 0)
                break;
            const auto step = ::write(to, bytes.constData() + sent, size_t(bytes.size() - sent));
            if (step > 0)
                sent += step;
            else if (errno != EAGAIN && errno != EINTR)
                break;
        }
        ::close(to);
    }

    void closeAll()
    {
        for (int* descriptor : {&read_, &write_, &stop_})
            if (*descriptor >= 0)
                ::close(std::exchange(*descriptor, -1));
    }

    int read_ = -1;
    int write_ = -1;
    int stop_ = -1;
    std::thread writer_;
#endif
    QByteArray bytes_;
};

class MediaPlayback : public QObject, public Playback {
public:
    MediaPlayback(const Sound& sound, const Events& events) : events_(events)
    {
        connect(&player_, &QMediaPlayer::mediaStatusChanged, this, &MediaPlayback::report,
                Qt::QueuedConnection);
        connect(
            &player_, &QMediaPlayer::errorOccurred, this,
            [this](QMediaPlayer::Error error) { fail(QString("Player error %1").arg(int(error))); },
            Qt::QueuedConnection);
        connect(
            &player_, &QMediaPlayer::positionChanged, this,
            [this](qint64 position) { events_.positionChanged(milliseconds(position)); },
            Qt::QueuedConnection);
        connect(
            &player_, &QMediaPlayer::durationChanged, this,
            [this](qint64 duration) { events_.durationChanged(milliseconds(duration)); },
            Qt::QueuedConnection);

        player_.setAudioOutput(&output_);
        if (const auto* bytes = std::get_if<QByteArray>(&sound))
            pipe_.emplace(*bytes);
        if (const auto url = pipe_ ? pipe_->url() : QUrl(); !url.isEmpty()) {
            player_.setSource(url);
        } else if (const auto* bytes = std::get_if<QByteArray>(&sound)) {
            buffer_.setData(*bytes);
            buffer_.open(QIODevice::ReadOnly);
            // Without some name beside it, the GStreamer back end ignores the device.
            player_.setSourceDevice(&buffer_, QUrl("sound"));
        } else {
            player_.setSource(std::get<QUrl>(sound));
        }
        player_.play();
        if (pipe_)
            pipe_->open();
    }

    // Nothing is sent into a pipeline that is still finding its stream, for the same reason as above: a pause
    // or a play may seek. A pause asked for meanwhile is kept for when it has been found.
    void pause() override
    {
        paused_ = true;
        if (loaded_)
            player_.pause();
    }
    void resume() override
    {
        paused_ = false;
        // Only from a pause: a sound that has just ended would start over.
        if (loaded_ && player_.playbackState() == QMediaPlayer::PausedState)
            player_.play();
    }
    milliseconds position() const override { return milliseconds(player_.position()); }

private:
    void report(QMediaPlayer::MediaStatus status)
    {
        if ((status == QMediaPlayer::LoadedMedia || status == QMediaPlayer::BufferedMedia) &&
            !std::exchange(loaded_, true) && paused_)
            player_.pause();
        if (status == QMediaPlayer::BufferedMedia)
            events_.started();
        else if (status == QMediaPlayer::EndOfMedia)
            events_.completed();
        else if (status == QMediaPlayer::InvalidMedia)
            fail("The sound is unreadable");
    }

    /// The player's own texts may quote the address.
    void fail(const QString& reason)
    {
        if (!std::exchange(failed_, true))
            events_.failed(reason);
    }

    Events events_;
    bool failed_ = false;
    bool loaded_ = false;
    bool paused_ = false;
    std::optional<SoundPipe> pipe_;
    QBuffer buffer_;
    QAudioOutput output_;
    QMediaPlayer player_;
};

} // namespace
} // namespace jorvex

void jorvex_play(const jorvex::Sound& sound, const jorvex::Playback::Events& events,
                 std::unique_ptr<jorvex::Playback>& playback)
{
    if (!QMediaDevices::audioOutputs().isEmpty())
        playback = std::make_unique<jorvex::MediaPlayback>(sound, events);
}
