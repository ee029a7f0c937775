#pragma once

#include "tools/devserver/Backend.h"
#include "tools/devserver/model/Blocks.h"

#include <QTimer>

#include <list>
#include <memory>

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
    /// The caller's session, which holds the call from its start.
    QString callerSessionId;
    /// The callee's session that answered; the callee's other devices hear that it was answered elsewhere.
    QString answeredSessionId;
    QString endReason;
    QDateTime createdAt;
    QDateTime acceptedAt;
    QDateTime endedAt;
    /// The last sign of life of each party: its heartbeat, or its joining the call (the caller's creating
    /// it, the callee's answer).
    QDateTime callerSeenAt;
    QDateTime calleeSeenAt;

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
    /// A party holds its call with a heartbeat every 15 seconds, and its client gives the call up after five
    /// beats in a row that fail. One that has not beaten for as long, five periods, has gone without saying
    /// so, and the call ends; a shorter lease would end calls that their clients still hold.
    static constexpr qint64 leaseSeconds = 75;

    std::list<Call> all;
    qint64 lastId = 0;
    /// Looks for lapsed leases while a call is active.
    std::unique_ptr<QTimer> leaseCheck;

    Call* find(qint64 id);
    /// The call that the user takes part in and that has not ended.
    Call* activeFor(const QString& userId);
};

} // namespace jorvex::devserver
