#pragma once

#include "core/services/rtc/RoomBackend.h"
#include "core/services/rtc/RtcTypes.h"

#include <QJsonArray>
#include <QJsonObject>

#include <map>
#include <vector>

namespace jorvex {

/// The feed id that a room event gives, or 0 unless it is a positive whole number.
qint64 feedOf(const QJsonValue& value);

/// Who else is in a room, as the media server's room events tell it: every participant by its feed, under
/// the display that it joined with. It follows at most `capacity` others, never the own feed or user, and
/// only valid feeds; whoever comes past the bound waits, in order, until a place frees up.
///
/// Each change returns what callers hear of it, per user: a user enters with the first of their feeds and
/// leaves with the last, and has video while any of their feeds sends it.
class RoomRoster {
public:
    struct Report {
        enum class Kind { entered, left, video };
        Kind kind;
        QString userId;
        /// Video: whether it is there now. Left: 0 left, 1 dropped.
        int value = 0;
    };
    struct Outcome {
        std::vector<Report> reports;
        /// Whether the participant list or a participant's flags changed.
        bool changed = false;
    };

    /// A new room: nobody else is known.
    void reset(QString ownUserId, int capacity);
    void setOwnFeed(qint64 feed) { ownFeed_ = feed; }

    /// A list of publishers, as a join answer or a room event gives it.
    Outcome notePublishers(const QJsonArray& publishers);
    /// Someone entered without publishing yet.
    Outcome noteJoining(const QJsonObject& joining);
    /// What a room event tells of the others: publishers listed, someone joining, leaving, removed or no
    /// longer publishing.
    Outcome noteRoomEvent(const QJsonObject& data);
    /// A feed left or was removed.
    Outcome noteLeaving(qint64 feed);
    /// A feed stopped publishing but is still in the room.
    Outcome noteUnpublished(qint64 feed);
    /// The room as the answer of a new entry lists it, after the link was lost: whoever it lists again goes
    /// on under their new feed, and whoever it leaves out went while the link was down.
    Outcome renew(const QJsonObject& joined);
    /// Everyone goes, with nothing to report.
    void clear();

    /// The participants followed, in the order they came.
    std::vector<RtcParticipant> participants() const;
    const RtcParticipant* find(qint64 feed) const;
    bool contains(qint64 feed) const { return find(feed) != nullptr; }

private:
    using Summary = std::map<QString, bool>;
    Summary summary() const;
    Outcome diff(const Summary& before, int leftReason = 0) const;
    RtcParticipant* findMutable(qint64 feed);
    bool admits(qint64 feed, const QString& userId) const;
    void add(RtcParticipant participant);
    void promote();

    QString ownUserId_;
    qint64 ownFeed_ = 0;
    int capacity_ = 0;
    std::vector<RtcParticipant> followed_;
    std::vector<RtcParticipant> waiting_;
};

/// What the back end's listener hears of a change of the roster, in order: users entering and leaving, their
/// video coming and going, and then that the list changed.
std::vector<std::function<void(const RoomBackend::Listener&)>>
listenerCalls(const RoomRoster::Outcome& outcome);

} // namespace jorvex
