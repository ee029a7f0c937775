#pragma once

#include "core/services/rtc/PeerMedia.h"

#include <QUrl>

#include <atomic>
#include <memory>
#include <vector>

namespace jorvex {

/// Where a process's calls take their sound and pictures from, unless told otherwise: the system's
/// devices, or what JORVEX_MICROPHONE, JORVEX_CAMERA and JORVEX_SPEAKER name ("tone:440",
/// "pattern:smpte", a sound server's source or sink).
rtc::MediaSources defaultMediaSources();

/// Starts loading the media libraries and making what the first call needs, on a thread of the pool,
/// so that a call that is about to start finds them ready. Only the first call in a process does anything.
void prepareMediaStack();

/// Lets go of peers and then the devices that they were made from: each is detached at once, on this
/// thread, and stopped and destroyed on the one thread that tears media down.
void retire(std::vector<std::unique_ptr<rtc::MediaPeer>> peers, std::unique_ptr<rtc::MediaDevices> devices);
/// How many teardowns have not finished yet; for tests and for the end of the process.
std::atomic<int>& pendingTeardowns();
/// Returns once every teardown asked for before has ended: devices are opened only once those let go of
/// are closed, since a device is not shared, nor is the sound library safe while one set of devices is
/// made as another is destroyed. It blocks, so never on the UI thread.
void awaitEarlierTeardowns();
/// How many wait so; for tests.
std::atomic<int>& awaitingTeardowns();

/// How a peer gathers its candidates for a media server at `server`.
rtc::IceSettings iceSettingsFor(const QUrl& server);

} // namespace jorvex
