/*
 * Keeps the process-wide choice of back end and media preparation as functions in statics,
 * returned by reference so that assigning to them replaces the default for later callers.
 */
#include "core/services/rtc/RtcBackends.h"

#include "core/services/rtc/MediaRoomBackend.h"

namespace jorvex {

bool RtcEngineOwnership::claim(RtcEngine* engine)
{
    // The owner may claim again without harm.
    if (owner_ && owner_ != engine)
        return false;
    owner_ = engine;
    return true;
}

void RtcEngineOwnership::free(RtcEngine* engine)
{
    if (owner_ == engine)
        owner_ = nullptr;
}

RtcBackendFactory& rtcBackendFactory()
{
    static RtcBackendFactory factory = [](const QUrl& server) -> std::unique_ptr<RoomBackend> {
        return std::make_unique<MediaRoomBackend>(server, defaultMediaSources());
    };
    return factory;
}

std::function<void()>& rtcMediaPreparer()
{
    static std::function<void()> prepare = prepareMediaStack;
    return prepare;
}

qint64 rtcAppIdNumber(const QString& appId)
{
    bool ok = false;
    qint64 number = 0;
    if (appId.startsWith("0x", Qt::CaseInsensitive))
        number = appId.mid(2).toLongLong(&ok, 16);
    else
        number = appId.toLongLong(&ok, 10);
    // "0x1F" gives 31; "12ab" or a number beyond 64 bits gives 0.
    return ok ? number : 0;
}

} // namespace jorvex
