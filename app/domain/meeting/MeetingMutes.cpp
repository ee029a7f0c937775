#include "domain/meeting/MeetingMutes.h"

#include "domain/meeting/MeetingMediaSession.h"

namespace jorvex {

void MeetingMutes::reset()
{
    audioMuted_ = videoMuted_ = hostMutedAudio_ = hostMutedVideo_ = false;
    moderationRevision_ = 0;
}

void MeetingMutes::holdForEntry(bool video)
{
    videoMuted_ = !video || videoMuted_ || hostMutedVideo_;
    audioMuted_ = audioMuted_ || hostMutedAudio_;
}

void MeetingMutes::applyToEngine() const
{
    if (!media_.engine())
        return;
    if (audioMuted_)
        media_.engine()->muteLocalAudioStream(true);
    if (media_.meetingType_ == "video" && videoMuted_)
        media_.engine()->muteLocalVideoStream(true);
}

void MeetingMutes::applyHostMute(bool audio, bool video, qint64 revision)
{
    if (revision >= 1 && moderationRevision_ >= revision)
        return;
    moderationRevision_ = std::max(moderationRevision_, revision);
    const bool wasAudio = hostMutedAudio_, wasVideo = hostMutedVideo_;
    hostMutedAudio_ = audio;
    hostMutedVideo_ = video;
    // Lifting a mute leaves the own switch off: the user turns it on again.
    audioMuted_ = audioMuted_ || audio;
    if (media_.meetingType_ == "video")
        videoMuted_ = videoMuted_ || video;
    applyToEngine();
    emit media_.changed();
    media_.upkeep_.renewAfterLiftedMute(audio, video, wasAudio, wasVideo);
}

void MeetingMutes::applyListedHostMute(bool audio, bool video, qint64 revision)
{
    if (revision < moderationRevision_)
        return;
    applyHostMute(audio, video, revision);
}

void MeetingMutes::clearHostMutes()
{
    if (!hostMutedAudio_ && !hostMutedVideo_)
        return;
    hostMutedAudio_ = hostMutedVideo_ = false;
    emit media_.changed();
}

bool MeetingMutes::setAudioMuted(bool muted, bool isHost)
{
    if (!muted && hostMutedAudio_ && !isHost)
        return false;
    audioMuted_ = muted;
    if (media_.engine())
        media_.engine()->muteLocalAudioStream(muted);
    emit media_.changed();
    return true;
}

bool MeetingMutes::setVideoMuted(bool muted, bool isHost)
{
    if (media_.meetingType_ != "video" || (!muted && hostMutedVideo_ && !isHost))
        return false;
    videoMuted_ = muted;
    if (media_.engine()) {
        if (!muted)
            media_.engine()->enableVideo();
        media_.engine()->muteLocalVideoStream(muted);
    }
    emit media_.changed();
    return true;
}

} // namespace jorvex
