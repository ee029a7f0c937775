#pragma once

#include "tools/devserver/Backend.h"
#include "tools/devserver/model/Blocks.h"

#include <list>

namespace jorvex::devserver {

/// One call between two users. Its media room bears a number of its own, which is also the channel name that
/// both clients join.
struct Call {
    qint64 id = 0;
    QString callerId;
    QString calleeId;
    /// "voice" or "video".
    QString type;
    enum class Status { ringing, accepted, ended } status = Status::ringing;
    /// The callee's session that answered; the callee's other devices hear that it was answered elsewhere.
    QString answeredSessionId;
    QString endReason;
    QDateTime createdAt;
    QDateTime acceptedAt;
    QDateTime endedAt;

    quint64 room() const { return quint64(roomBase + id); }
    QString channelName() const { return QString::number(room()); }
    bool isActive() const { return status != Status::ended; }
    bool hasParty(const QString& userId) const { return userId == callerId || userId == calleeId; }
    QString peerOf(const QString& userId) const { return userId == callerId ? calleeId : callerId; }

    /// Rooms of calls lie apart from the meetings' rooms.
    static constexpr qint64 roomBase = 1'000'000;
};

/// Calls last until the server stops.
struct Calls {
    static constexpr auto section = "calls";
    std::list<Call> all;
    qint64 lastId = 0;

    Call* find(qint64 id);
    /// The call that the user takes part in and that has not ended.
    Call* activeFor(const QString& userId);
};

} // namespace jorvex::devserver
