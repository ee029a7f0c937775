#pragma once

#include "core/services/rtc/RoomBackend.h"

#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

namespace jorvex {

class RtcEngine;

/// The process-wide slot: one engine at a time owns a back end.
class RtcEngineOwnership {
public:
    bool claim(RtcEngine* engine);
    void free(RtcEngine* engine);
    RtcEngine* owner() const { return owner_; }

private:
    RtcEngine* owner_ = nullptr;
};

/// Which back end an engine gets for a media server's address, and what readies the back ends ahead of a
/// call. The room plug-in's back end unless a test has put its own in place.
using RtcBackendFactory = std::function<std::unique_ptr<RoomBackend>(const QUrl& mediaServer)>;
RtcBackendFactory& rtcBackendFactory();
std::function<void()>& rtcMediaPreparer();

/// An optional sign and decimal digits, or "0x" and hexadecimal digits; anything else counts as 0.
qint64 rtcAppIdNumber(const QString& appId);

} // namespace jorvex
