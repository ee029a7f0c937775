#pragma once

#include "core/services/media/MediaReference.h"
#include "core/services/media/MediaSession.h"
#include "core/services/sound/AudioPlayer.h"

namespace jorvex {

class HostChannels;

/// The user's choice is remembered and shown, but a desktop plays both through its default output.
enum class VoiceMessageAudioRoute { speaker, earpiece };

struct VoiceMessage {
    /// The list that shows the message.
    QString ownerId;
    QString messageId;
    MediaReference source;
    /// What the message claims, until the sound tells its own.
    Duration duration{};
};

/// The one player of voice messages. Whatever was asked last holds: stopping, or choosing another message,
/// gives up one that is still loading.
class VoiceMessagePlaybackController : public QObject {
    Q_OBJECT

public:
    VoiceMessagePlaybackController(AudioDevices& devices, const HostChannels& host);

    /// The message is loading, playing or paused.
    bool isActive(const QString& ownerId, const QString& messageId) const;
    bool hasActiveMessage() const { return active_.has_value(); }
    bool isPlaying() const { return playing_; }
    Duration position() const { return position_; }
    Duration duration() const { return active_ ? active_->duration : Duration::zero(); }
    VoiceMessageAudioRoute preferredRoute() const { return preferredRoute_; }

    /// Plays, pauses or resumes the message. A failure clears the player and throws a std::exception.
    Task<> toggle(VoiceMessage message);
    void stop();
    void stopOwner(const QString& ownerId);
    /// Does nothing unless that message is active.
    VoiceMessageAudioRoute toggleRoute(const QString& ownerId, const QString& messageId);
    /// Throws std::logic_error while a message is active.
    VoiceMessageAudioRoute togglePreferredRouteWhileIdle();

signals:
    /// Anything but the position.
    void changed();
    void positionChanged();

private:
    Task<> start(MediaReference source, CancelToken cancel);
    Task<QByteArray> prepareAudio(QByteArray encoded);
    void setPlaying(bool playing);
    void setPosition(Duration position);
    void release();
    VoiceMessageAudioRoute flipRoute();

    const HostChannels& host_;
    AudioPlayer player_;
    std::optional<VoiceMessage> active_;
    std::optional<CancelToken> loading_;
    MediaSessionRef borrowedSession_;
    bool pauseOnStart_ = false;
    bool playing_ = false;
    Duration position_{};
    VoiceMessageAudioRoute preferredRoute_ = VoiceMessageAudioRoute::speaker;
};

extern const Provider<VoiceMessagePlaybackController> voiceMessagePlaybackProvider;

} // namespace jorvex
