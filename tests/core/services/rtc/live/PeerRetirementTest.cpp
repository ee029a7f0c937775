// Publishing peers let go of while the devices that feed them go on capturing, as every new session and
// every reconnect does.

#include "core/services/rtc/MediaStack.h"
#include "core/services/rtc/RoomDevices.h"
#include "support/Testing.h"

#include <deque>

namespace jorvex {
namespace {

TEST(PeerRetirement, PublishersRetiredWhileTheDevicesCaptureAndNewOnesNegotiateLeaveTheDevicesWorking)
{
    qputenv("JORVEX_MICROPHONE", "tone:440");
    qputenv("JORVEX_SPEAKER", "speaker");
    qputenv("JORVEX_CAMERA", "pattern:smpte");
    QStringList failures;
    RoomDevices devices(defaultMediaSources(), [&](const QString& device, const QString& reason) {
        failures << device + ": " + reason;
    });
    ASSERT_EQ(await(devices.open([] { return true; })), RoomDevices::Opening::ready);
    devices.setMicrophoneOpen(true);
    devices.setCameraOpen(true);
    const auto ice = iceSettingsFor(QUrl("ws://127.0.0.1"));

    // Each new peer makes the encoders ask every peer that they feed for its formats again, from their own
    // threads, and a peer that renegotiates is asked once more; meanwhile the oldest is let go of. Beside a
    // load on every core, JORVEX_RETIRE_ROUNDS asks for more rounds.
    const int rounds = std::max(30, qEnvironmentVariableIntValue("JORVEX_RETIRE_ROUNDS"));
    std::deque<std::unique_ptr<rtc::MediaPeer>> peers;
    auto offers = std::make_shared<int>(0);
    for (int round = 0; round < rounds; ++round) {
        rtc::MediaPeer::Events events;
        events.description = [offers](const QString& type, const QString&) { *offers += type == "offer"; };
        const int before = *offers;
        peers.push_back(devices.get()->publish(true, ice, events));
        if (peers.size() > 3) {
            std::vector<std::unique_ptr<rtc::MediaPeer>> retired;
            retired.push_back(std::move(peers.front()));
            peers.pop_front();
            retire(std::move(retired), nullptr);
        }
        ASSERT_TRUE(waitUntil([&] { return *offers > before; }, 30s)) << "round " << round;
        peers.back()->setVideoSending(round % 2 == 0);
    }
    std::vector<std::unique_ptr<rtc::MediaPeer>> rest;
    for (auto& peer : peers)
        rest.push_back(std::move(peer));
    retire(std::move(rest), devices.take());
    EXPECT_TRUE(waitUntil([] { return pendingTeardowns() == 0; }, 30s));
    EXPECT_TRUE(failures.isEmpty()) << failures.join('\n').toStdString();
}

} // namespace
} // namespace jorvex
