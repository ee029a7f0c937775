#pragma once

#include "core/services/rtc/RoomBackend.h"
#include "core/services/rtc/RtcTypes.h"

#include <memory>
#include <vector>

namespace jorvex {

class RtcEngine;

/// The engine's face towards the others in the room: who they are, which of their feeds a view shows, and
/// what the back end tells about them, passed on to the engine's handlers.
class RtcParticipants {
public:
    /// Hands each of the engine's handlers, with the engine's connection, to the function.
    using Tell =
        std::function<void(const std::function<void(RtcEngineEventHandler&, const RtcConnection&)>&)>;

    RtcParticipants(const std::unique_ptr<RoomBackend>& backend, const RtcEngine& engine, Tell tell)
        : backend_(backend), engine_(engine), tell_(std::move(tell))
    {
    }

    void bindRemoteView(const QString& uid, int viewId, QSize shownSize);
    void unbindRemoteView(const QString& uid, int viewId);
    std::vector<RtcParticipant> participants() const;
    void bindParticipantVideo(qint64 feed, int viewId, QSize shownSize);
    void unbindParticipantVideo(qint64 feed);
    void retryParticipant(qint64 feed);

    /// Fills in what the listener hears about the others.
    void listen(RoomBackend::Listener& listener);

private:
    bool usable() const;

    const std::unique_ptr<RoomBackend>& backend_;
    const RtcEngine& engine_;
    Tell tell_;
};

} // namespace jorvex
