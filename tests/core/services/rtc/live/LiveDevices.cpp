/*
 * Opens and retires room devices for live tests, with a generated tone and a test pattern in place
 * of microphone and camera. The constructor sets the environment before any devices are opened,
 * and device failures are collected and checked at the end of the test.
 */
#include "LiveDevices.h"

#include "support/Testing.h"

namespace jorvex {

LiveDevices::LiveDevices() : ice(iceSettingsFor(QUrl("ws://127.0.0.1")))
{
    qputenv("JORVEX_MICROPHONE", "tone:440");
    qputenv("JORVEX_SPEAKER", "speaker");
    qputenv("JORVEX_CAMERA", "pattern:smpte");
}

void LiveDevices::TearDown()
{
    EXPECT_TRUE(failures.isEmpty()) << failures.join('\n').toStdString();
}

std::unique_ptr<RoomDevices> LiveDevices::openDevices(bool camera)
{
    auto devices = std::make_unique<RoomDevices>(
        defaultMediaSources(),
        [this](const QString& device, const QString& reason) { failures << device + ": " + reason; });
    const auto opening = await(devices->open([] { return true; }, true));
    EXPECT_EQ(opening, RoomDevices::Opening::ready);
    // EXPECT does not stop the test, so callers get null and must check it.
    if (opening != RoomDevices::Opening::ready)
        return nullptr;
    devices->setMicrophoneOpen(true);
    if (camera)
        devices->setCameraOpen(true);
    return devices;
}

void LiveDevices::retireAndWait(std::vector<std::unique_ptr<rtc::MediaPeer>> peers,
                                std::unique_ptr<rtc::MediaDevices> devices)
{
    retire(std::move(peers), std::move(devices));
    // Retiring returns before the teardown is finished, hence the wait of up to 30 seconds.
    EXPECT_TRUE(waitUntil([] { return pendingTeardowns() == 0; }, 30s));
}

} // namespace jorvex
