#pragma once

#include "core/services/rtc/RoomBackend.h"
#include "core/services/rtc/RtcTypes.h"

#include <vector>

namespace jorvex {

class RtcEngine;

/// The engine's face towards the others in the room: who they are, which of their feeds a view shows,
/// and what the back end tells about them, passed on to the engine's handlers.
class RtcRemoteFeeds {
public:
    explicit RtcRemoteFeeds(RtcEngine& engine) : engine_(engine) {}

    void bindRemoteView(const QString& uid, int viewId, QSize shownSize);
    void unbindRemoteView(const QString& uid);
    std::vector<RtcParticipant> participants() const;
    void bindParticipantVideo(qint64 feed, int viewId, QSize shownSize);
    void unbindParticipantVideo(qint64 feed);
    void retryParticipant(qint64 feed);

    /// Fills in what the listener hears about the others.
    void listen(RoomBackend::Listener& listener);

private:
    RtcEngine& engine_;
};

} // namespace jorvex
