#pragma once

#include <QtGlobal>

#include <functional>

namespace jorvex {

class RtcEngine;

/// The user's own microphone and camera switches in a meeting, and the host's mute that holds them. A mute
/// is applied to the engine whenever there is one, and again once it connects; lifting it leaves the own
/// switch off for the user to turn on; a mute older than the newest one heard changes nothing.
class MeetingMutes {
public:
    /// What the mutes hold to and tell.
    struct Surroundings {
        /// The meeting's engine, when there is one.
        std::function<RtcEngine*()> engine;
        /// A video meeting: the camera's mute counts.
        std::function<bool()> isVideo;
        std::function<void()> changed;
        /// The host's mute went from the old flags to the new ones.
        std::function<void(bool audio, bool video, bool wasAudio, bool wasVideo)> hostMuteChanged;
    };

    explicit MeetingMutes(Surroundings surroundings) : surroundings_(std::move(surroundings)) {}

    bool audioMuted() const { return audioMuted_; }
    bool videoMuted() const { return videoMuted_; }
    bool hostMutedAudio() const { return hostMutedAudio_; }
    bool hostMutedVideo() const { return hostMutedVideo_; }

    /// Another meeting: nothing is muted.
    void reset();
    /// Before an entry: a mute that the host ordered meanwhile holds from the first packet on, and a voice
    /// meeting sends no picture.
    void holdForEntry(bool video);
    void applyToEngine() const;
    void applyHostMute(bool audio, bool video, qint64 revision);
    /// The same, as a detail lists it. A detail without a revision was read before any mute that came with
    /// one, so once one has come it is stale.
    void applyListedHostMute(bool audio, bool video, qint64 revision);
    /// No host's mute holds the user any more; the own switches stay as they are.
    void clearHostMutes();
    /// The own controls. A host's mute keeps them off unless the user hosts.
    bool setAudioMuted(bool muted, bool isHost);
    bool setVideoMuted(bool muted, bool isHost);

private:
    RtcEngine* engine() const { return surroundings_.engine(); }

    Surroundings surroundings_;
    bool audioMuted_ = false;
    bool videoMuted_ = false;
    bool hostMutedAudio_ = false;
    bool hostMutedVideo_ = false;
    qint64 moderationRevision_ = 0;
};

} // namespace jorvex
