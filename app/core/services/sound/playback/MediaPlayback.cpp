#include "core/services/sound/Devices.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QBuffer>
#include <QMediaDevices>
#include <QMediaPlayer>

namespace jorvex {
namespace {

using std::chrono::milliseconds;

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
            buffer_.setData(*bytes);
            buffer_.open(QIODevice::ReadOnly);
            // Without some name beside it, the GStreamer back end ignores the device.
            player_.setSourceDevice(&buffer_, QUrl("sound"));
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
