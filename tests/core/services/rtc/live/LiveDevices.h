#pragma once

#include "core/services/rtc/MediaStack.h"
#include "core/services/rtc/RoomDevices.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace jorvex {

/// The devices of a call or a meeting as the tests here open them: a tone for the microphone, the test
/// sound server's sink for the speaker and a test picture for the camera. What any device reports as failed
/// is kept, and by the end of the test none may have failed.
class LiveDevices : public ::testing::Test {
protected:
    LiveDevices();
    void TearDown() override;

    /// Devices made and opened, with the microphone open and, when asked, the camera; none when they
    /// could not be opened, which is a failure of the test.
    std::unique_ptr<RoomDevices> openDevices(bool camera = true);
    /// Lets go of the peers, then of the devices, as a teardown does, and waits until they are gone.
    static void retireAndWait(std::vector<std::unique_ptr<rtc::MediaPeer>> peers,
                              std::unique_ptr<rtc::MediaDevices> devices = nullptr);

    const rtc::IceSettings ice;
    QStringList failures;
};

} // namespace jorvex
