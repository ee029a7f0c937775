#pragma once

#include "support/rtc/PeerProcess.h"

#include <memory>

namespace jorvex {

/// Who a meeting's peer process is: the member, what it publishes and the sink it plays into.
struct MeetingPeerSetup {
    QString username;
    QString password;
    QString meetingId;
    double pitch = 440;
    /// The pattern of its camera: "smpte", "ball", or a colour such as "red".
    QString picture;
    QString speaker;
};

/// Starts the peer process that `program` serves as its test "MeetingPeerProcess.Serve", with a null sink of
/// the sound server as its speaker.
inline std::unique_ptr<PeerProcess> startMeetingPeer(const QString& program, const MeetingPeerSetup& setup)
{
    QProcess sink;
    sink.start("pactl", {"load-module", "module-null-sink", "sink_name=" + setup.speaker});
    sink.waitForFinished();
    auto environment = QProcessEnvironment::systemEnvironment();
    // A peer shows nothing: it runs without the journey's display, as it does beside the live tests.
    environment.remove("DISPLAY");
    environment.remove("JORVEX_TEST_PLATFORM");
    environment.insert("JORVEX_MEETING_PEER", setup.username);
    environment.insert("JORVEX_MEETING_PEER_PASSWORD", setup.password);
    environment.insert("JORVEX_MEETING_PEER_MEETING", setup.meetingId);
    environment.insert("JORVEX_MICROPHONE", QString("tone:%1").arg(setup.pitch));
    environment.insert("JORVEX_SPEAKER", setup.speaker);
    environment.insert("JORVEX_CAMERA", "pattern:" + setup.picture);
    return std::make_unique<PeerProcess>(program, "MeetingPeerProcess.Serve", environment);
}

} // namespace jorvex
