/*
 * Keeps the list of others in the room from the server's messages and turns changes into reports
 * for the listener. Feeds up to the capacity are followed; the rest wait in order of arrival and
 * move up when a place falls free. A summary per user is taken before the lists are touched and
 * diff() sets it against the one after, so reports speak of users while the lists hold feeds.
 * listenerCalls() then makes the reports into calls.
 */
#include "core/services/rtc/RoomRoster.h"

#include <algorithm>

namespace jorvex {
namespace {

bool sends(const QJsonObject& publisher, const char* type)
{
    const auto streams = publisher["streams"].toArray();
    return std::ranges::any_of(streams, [type](const QJsonValue& value) {
        const auto stream = value.toObject();
        return stream["type"] == type && !stream["disabled"].toBool();
    });
}

} // namespace

// 0 stands for no feed: text, a missing key, a fraction such as 1.5 and a negative number all give
// it, and admits() turns it away.
qint64 feedOf(const QJsonValue& value)
{
    if (!value.isDouble())
        return 0;
    const auto feed = value.toInteger(0);
    return feed > 0 ? feed : 0;
}

void RoomRoster::reset(QString ownUserId, int capacity)
{
    ownUserId_ = std::move(ownUserId);
    ownFeed_ = 0;
    capacity_ = std::max(0, capacity);
    clear();
}

void RoomRoster::clear()
{
    followed_.clear();
    waiting_.clear();
}

// A second feed of the own user is refused by its user id, even while the own feed is still 0.
bool RoomRoster::admits(qint64 feed, const QString& userId) const
{
    return feed > 0 && feed != ownFeed_ && !userId.isEmpty() && userId != ownUserId_;
}

// Looks among the waiting too, unlike find(), so a waiting feed is updated rather than added
// twice. The pointer holds only until the lists next change.
RtcParticipant* RoomRoster::findMutable(qint64 feed)
{
    for (auto* list : {&followed_, &waiting_}) {
        const auto found = std::ranges::find(*list, feed, &RtcParticipant::feed);
        if (found != list->end())
            return &*found;
    }
    return nullptr;
}

const RtcParticipant* RoomRoster::find(qint64 feed) const
{
    const auto found = std::ranges::find(followed_, feed, &RtcParticipant::feed);
    return found == followed_.end() ? nullptr : &*found;
}

void RoomRoster::add(RtcParticipant participant)
{
    if (int(followed_.size()) < capacity_)
        followed_.push_back(std::move(participant));
    else
        waiting_.push_back(std::move(participant));
}

void RoomRoster::promote()
{
    while (int(followed_.size()) < capacity_ && !waiting_.empty()) {
        followed_.push_back(std::move(waiting_.front()));
        waiting_.erase(waiting_.begin());
    }
}

RoomRoster::Outcome RoomRoster::notePublishers(const QJsonArray& publishers)
{
    const auto before = summary();
    const auto listed = participants();
    for (const auto& value : publishers) {
        const auto publisher = value.toObject();
        const auto feed = feedOf(publisher["id"]);
        const auto userId = publisher["display"].toString();
        if (!admits(feed, userId))
            continue;
        auto* known = findMutable(feed);
        if (!known) {
            add({.feed = feed, .rtcUserId = userId});
            known = findMutable(feed);
        }
        known->publishing = true;
        known->audio = sends(publisher, "audio");
        known->video = sends(publisher, "video");
    }
    auto outcome = diff(before);
    // A followed user's second feed brings no report of entering, as the user is already there,
    // yet the list has grown; comparing the lists catches that.
    outcome.changed = outcome.changed || participants() != listed;
    return outcome;
}

RoomRoster::Outcome RoomRoster::noteJoining(const QJsonObject& joining)
{
    const auto feed = feedOf(joining["id"]);
    const auto userId = joining["display"].toString();
    if (!admits(feed, userId) || findMutable(feed))
        return {};
    const auto before = summary();
    add({.feed = feed, .rtcUserId = userId});
    auto outcome = diff(before);
    // False for a feed that has to wait; true for one that is followed, even when its user was
    // there already and diff() reported nothing.
    outcome.changed = find(feed) != nullptr;
    return outcome;
}

RoomRoster::Outcome RoomRoster::noteLeaving(qint64 feed)
{
    const auto before = summary();
    const bool wasFollowed = find(feed) != nullptr;
    std::erase_if(followed_, [feed](const RtcParticipant& participant) { return participant.feed == feed; });
    std::erase_if(waiting_, [feed](const RtcParticipant& participant) { return participant.feed == feed; });
    // With room for two, A and B followed and C waiting, A's leaving moves C up before the
    // comparison, so one outcome says that A left and C entered.
    promote();
    auto outcome = diff(before);
    outcome.changed = wasFollowed;
    return outcome;
}

RoomRoster::Outcome RoomRoster::noteUnpublished(qint64 feed)
{
    auto* participant = findMutable(feed);
    if (!participant || !participant->publishing)
        return {};
    const auto before = summary();
    // The feed keeps its place as one that sends nothing. The summary has to be taken before this,
    // or diff() would see no video going off.
    participant->publishing = participant->audio = participant->video = false;
    auto outcome = diff(before);
    outcome.changed = find(feed) != nullptr;
    return outcome;
}

// Carries the lists over to a fresh entry, where the same people may have new feeds, so they are
// matched by user id. Someone not known before is passed over here; someone who was followed and
// is no longer listed is reported as left with reason 1, dropped. Publishers are taken first and
// so get places before attendees.
RoomRoster::Outcome RoomRoster::renew(const QJsonObject& joined)
{
    const auto before = summary();
    const auto listed = participants();
    std::vector<RtcParticipant> known = std::exchange(followed_, {});
    known.insert(known.end(), waiting_.begin(), waiting_.end());
    waiting_.clear();
    for (const auto* key : {"publishers", "attendees"}) {
        for (const auto& value : joined[key].toArray()) {
            const auto entry = value.toObject();
            const auto feed = feedOf(entry["id"]);
            const auto userId = entry["display"].toString();
            if (!admits(feed, userId) || findMutable(feed))
                continue;
            const auto earlier = std::ranges::find(known, userId, &RtcParticipant::rtcUserId);
            if (earlier == known.end())
                continue;
            // Their streams are as they were until the room says otherwise.
            add({.feed = feed, .rtcUserId = userId, .video = earlier->video});
        }
    }
    auto outcome = diff(before, 1);
    outcome.changed = participants() != listed;
    return outcome;
}

std::vector<RtcParticipant> RoomRoster::participants() const
{
    return followed_;
}

RoomRoster::Summary RoomRoster::summary() const
{
    Summary users;
    // A user with several feeds counts as on video when at least one of them sends it.
    for (const auto& participant : followed_)
        users[participant.rtcUserId] = users[participant.rtcUserId] || participant.video;
    return users;
}

RoomRoster::Outcome RoomRoster::diff(const Summary& before, int leftReason) const
{
    Outcome outcome;
    const auto after = summary();
    for (const auto& [userId, video] : before) {
        if (!after.contains(userId))
            outcome.reports.push_back({Report::Kind::left, userId, leftReason});
    }
    for (const auto& [userId, video] : after) {
        const auto earlier = before.find(userId);
        if (earlier == before.end())
            outcome.reports.push_back({Report::Kind::entered, userId});
        // A newcomer's video is told only when it is on, a known user's on a change either way:
        // from true to false gives the value 0.
        if (earlier == before.end() ? video : earlier->second != video)
            outcome.reports.push_back({Report::Kind::video, userId, video ? 1 : 0});
    }
    outcome.changed = !outcome.reports.empty();
    return outcome;
}

RoomRoster::Outcome RoomRoster::noteRoomEvent(const QJsonObject& data)
{
    Outcome outcome;
    const auto add = [&outcome](Outcome next) {
        outcome.reports.insert(outcome.reports.end(), next.reports.begin(), next.reports.end());
        outcome.changed = outcome.changed || next.changed;
    };
    if (data.contains("publishers"))
        add(notePublishers(data["publishers"].toArray()));
    if (data.contains("joining"))
        add(noteJoining(data["joining"].toObject()));
    // A value that is text, such as "ok", gives feed 0 and is skipped.
    for (const auto* key : {"leaving", "kicked"}) {
        if (const auto feed = feedOf(data[key]))
            add(noteLeaving(feed));
    }
    if (const auto feed = feedOf(data["unpublished"]))
        add(noteUnpublished(feed));
    return outcome;
}

// Each report's call holds its own copies of the user and value, so it can run after the outcome
// is gone. Entering comes before the same user's video, and the change of the list comes last,
// once the reports have been made.
std::vector<std::function<void(const RoomBackend::Listener&)>>
listenerCalls(const RoomRoster::Outcome& outcome)
{
    using Kind = RoomRoster::Report::Kind;
    std::vector<std::function<void(const RoomBackend::Listener&)>> calls;
    for (const auto& report : outcome.reports) {
        switch (report.kind) {
        case Kind::entered:
            calls.emplace_back([userId = report.userId](const RoomBackend::Listener& listener) {
                listener.remoteUserEnterRoom(userId);
            });
            break;
        case Kind::left:
            calls.emplace_back(
                [userId = report.userId, reason = report.value](const RoomBackend::Listener& listener) {
                    listener.remoteUserLeaveRoom(userId, reason);
                });
            break;
        case Kind::video:
            calls.emplace_back(
                [userId = report.userId, on = report.value != 0](const RoomBackend::Listener& listener) {
                    listener.userVideoAvailable(userId, on);
                });
            break;
        }
    }
    if (outcome.changed)
        calls.emplace_back([](const RoomBackend::Listener& listener) {
            if (listener.participantsChanged)
                listener.participantsChanged();
        });
    return calls;
}

} // namespace jorvex
