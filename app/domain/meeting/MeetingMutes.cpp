/*
 * Keeps the user's own switches apart from the host's mute, and lets the host's mute force the own
 * switches off but not on. Changes go to the engine if there is one, then to the surroundings.
 */
#include "domain/meeting/MeetingMutes.h"

#include "core/services/rtc/RtcEngine.h"

namespace jorvex {

void MeetingMutes::reset()
{
    audioMuted_ = videoMuted_ = hostMutedAudio_ = hostMutedVideo_ = false;
    moderationRevision_ = 0;
}

void MeetingMutes::holdForEntry(bool video)
{
    // A voice entry (`video` false) always ends with the camera muted.
    videoMuted_ = !video || videoMuted_ || hostMutedVideo_;
    audioMuted_ = audioMuted_ || hostMutedAudio_;
}

void MeetingMutes::applyToEngine() const
{
    if (!engine())
        return;
    if (audioMuted_)
        engine()->muteLocalAudioStream(true);
    if (surroundings_.isVideo() && videoMuted_)
        engine()->muteLocalVideoStream(true);
}

void MeetingMutes::applyHostMute(bool audio, bool video, qint64 revision)
{
    // Revisions below 1 carry no order and pass. With 5 stored, 4 and 5 are dropped, while 0
    // applies and leaves 5 stored.
    if (revision >= 1 && moderationRevision_ >= revision)
        return;
    moderationRevision_ = std::max(moderationRevision_, revision);
    const bool wasAudio = hostMutedAudio_, wasVideo = hostMutedVideo_;
    hostMutedAudio_ = audio;
    hostMutedVideo_ = video;
    // Lifting a mute leaves the own switch off: the user turns it on again.
    audioMuted_ = audioMuted_ || audio;
    if (surroundings_.isVideo())
        videoMuted_ = videoMuted_ || video;
    // This only ever mutes, so a lifted host mute does not reopen a stream.
    applyToEngine();
    surroundings_.changed();
    surroundings_.hostMuteChanged(audio, video, wasAudio, wasVideo);
}

void MeetingMutes::applyListedHostMute(bool audio, bool video, qint64 revision)
{
    // Here 0 is dropped once 5 is stored; an equal 5 passes but `applyHostMute` then ignores it.
    if (revision < moderationRevision_)
        return;
    applyHostMute(audio, video, revision);
}

void MeetingMutes::clearHostMutes()
{
    if (!hostMutedAudio_ && !hostMutedVideo_)
        return;
    hostMutedAudio_ = hostMutedVideo_ = false;
    surroundings_.changed();
}

bool MeetingMutes::setAudioMuted(bool muted, bool isHost)
{
    if (!muted && hostMutedAudio_ && !isHost)
        return false;
    audioMuted_ = muted;
    if (engine())
        engine()->muteLocalAudioStream(muted);
    surroundings_.changed();
    return true;
}

bool MeetingMutes::setVideoMuted(bool muted, bool isHost)
{
    // In a voice meeting even muting is refused.
    if (!surroundings_.isVideo() || (!muted && hostMutedVideo_ && !isHost))
        return false;
    videoMuted_ = muted;
    if (engine()) {
        if (!muted)
            engine()->enableVideo();
        engine()->muteLocalVideoStream(muted);
    }
    surroundings_.changed();
    return true;
}

} // namespace jorvex
