#include "core/services/sound/Devices.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QBuffer>
#include <QMediaDevices>
#include <QMediaPlayer>

#include <optional>
#include <utility>

#ifdef Q_OS_LINUX
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace jorvex {
namespace {

using std::chrono::milliseconds;

/// A sound's bytes behind a file name that lives only in memory. The player then reads them on its own
/// threads: from a device it would ask for them on the UI thread, and a player that is destroyed there while
/// it waits for more never lets go.
class MemoryFile {
public:
    explicit MemoryFile([[maybe_unused]] const QByteArray& bytes)
    {
#ifdef Q_OS_LINUX
        descriptor_ = ::memfd_create("sound", MFD_CLOEXEC);
        for (qsizetype written = 0; descriptor_ >= 0 && written < bytes.size();) {
            const auto step =
                ::write(descriptor_, bytes.constData() + written, size_t(bytes.size() - written));
            if (step <= 0) {
                ::close(std::exchange(descriptor_, -1));
                break;
            }
            written += step;
        }
#endif
    }
    ~MemoryFile()
    {
#ifdef Q_OS_LINUX
        if (descriptor_ >= 0)
            ::close(descriptor_);
#endif
    }
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    /// Empty where there is no such file.
    QUrl url() const
    {
        return descriptor_ < 0 ? QUrl() : QUrl::fromLocalFile(QString("/proc/self/fd/%1").arg(descriptor_));
    }

private:
    int descriptor_ = -1;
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
        if (const auto* bytes = std::get_if<QByteArray>(&sound)) {
            file_.emplace(*bytes);
            if (const auto url = file_->url(); !url.isEmpty()) {
                player_.setSource(url);
            } else {
                buffer_.setData(*bytes);
                buffer_.open(QIODevice::ReadOnly);
                // Without some name beside it, the GStreamer back end ignores the device.
                player_.setSourceDevice(&buffer_, QUrl("sound"));
            }
        } else {
            player_.setSource(std::get<QUrl>(sound));
        }
        player_.play();
    }

    void pause() override { player_.pause(); }
    void resume() override
    {
        // Only from a pause: a sound that has just ended would start over.
        if (player_.playbackState() == QMediaPlayer::PausedState)
            player_.play();
    }
    milliseconds position() const override { return milliseconds(player_.position()); }

private:
    void report(QMediaPlayer::MediaStatus status)
    {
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
    std::optional<MemoryFile> file_;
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
