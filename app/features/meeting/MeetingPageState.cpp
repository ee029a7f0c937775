#include "features/meeting/MeetingPageState.h"

#include "core/async/Await.h"
#include "core/i18n/AppLanguage.h"
#include "core/i18n/AppLocalizations.h"
#include "core/network/ServerMessages.h"
#include "core/router/AppSnackBar.h"
#include "core/services/session/AuthService.h"
#include "core/utils/PublicIdentity.h"
#include "shared/views/prompts/Prompts.h"

namespace jorvex {
namespace {

constexpr Duration removalPause = 250ms;
/// Between the reads that follow a change of the user's standing, while they fail; the last one, doubled
/// each time.
constexpr Duration firstRereadPause = 1s;
constexpr Duration longestRereadPause = 8s;

const char* const meetingEvents[] = {
    "meeting_invite",       "meeting_member_joined", "meeting_member_left",
    "meeting_ended",        "meeting_member_muted",  "meeting_member_kicked",
    "meeting_host_changed", "meeting_title_updated", "meeting_join_request_reviewed",
};

QString participantName(const QString& name)
{
    return publicDisplayName(name, localized("meeting_participant"));
}

} // namespace

MeetingPageState::MeetingPageState()
    : hostTools_(this, meetings_,
                 {.meetingId = [this] { return meetingId(); },
                  .detail = [this]() -> const std::optional<MeetingDetail>& { return detail_; },
                  .chatId =
                      [this] {
                          const auto given = argument("chatId").trimmed();
                          return !given.isEmpty() ? given : detail_ ? detail_->chatId.trimmed() : QString();
                      },
                  .userId = [this] { return userId_; },
                  .isBusy = [this] { return actionBusy_; },
                  .setBusy = [this](bool busy) { setActionBusy(busy); },
                  .reload = [this] { load(true); },
                  .handedOn = [this](const QString& newHost) { handedOn(newHost); },
                  .end = [this] { return ends_.of(meetingId()); }}),
      attendance_(meetings_, session_, media_,
                  {.meetingId = [this] { return meetingId(); },
                   .isHost = [this] { return isHost(); },
                   .joined = [this] { return joined(); },
                   .isBusy = [this] { return actionBusy_; },
                   .setBusy = [this](bool busy) { setActionBusy(busy); },
                   .showEnded = [this](const QString& endReason) { showEnded(endReason); },
                   .reload = [this](bool silent) { return load(silent); },
                   .readStanding = [this] { return readStanding(); },
                   .standingChanged = [this] { standingChanged(); },
                   .close = [this] { close(); },
                   .end = [this] { return ends_.of(meetingId()); }})
{
    connect(&media_, &MeetingMediaSession::changed, this, &MeetingPageState::changed);
    connect(&media_, &MeetingMediaSession::engineChanged, this, &MeetingPageState::engineChanged);
    // The media session heard the removal and said so; the page only goes.
    connect(&media_, &MeetingMediaSession::removedByHost, this, [this](const QString& id) {
        if (id == meetingId())
            closeAfterRemoval();
    });
    // So did the media service's removal.
    connect(&media_, &MeetingMediaSession::forcedOut, this, [this](const QString& id) {
        if (id == meetingId())
            close();
    });
}

MeetingPageState::~MeetingPageState()
{
    for (const auto& handler : handlers_)
        socket_.unregisterHandler(handler);
    // The media session lives in the account: a minimised meeting keeps it, while one that is not stops
    // its media and is forgotten once this page has gone.
    session_.releaseRoomView(meetingId());
    media_.releaseView(meetingId());
}

void MeetingPageState::start()
{
    userId_ = authServiceProvider().userId();
    for (const auto* type : meetingEvents)
        handlers_ << socket_.registerHandler(type, this,
                                             [this](const Json& frame) { onMeetingEvent(frame); });
    handlers_ << socket_.registerHandler("reconnected", this, [this](const Json&) { load(true); });
    // The page shows its meeting now, by whichever way it was opened: the pill no longer stands in for it.
    if (session_.isCurrent(meetingId()))
        session_.setMinimized(false);
    media_.follow(meetingId());
    load(false);
}

QString MeetingPageState::title() const
{
    if (detail_ && !detail_->title.trimmed().isEmpty())
        return detail_->title.trimmed();
    if (!argument("name").trimmed().isEmpty())
        return argument("name").trimmed();
    return localized("group_meeting");
}

QString MeetingPageState::cardTitle() const
{
    constexpr int shown = 18;
    const auto title = detail_ ? detail_->title.trimmed() : QString();
    if (title.isEmpty())
        return localized("group_meeting");
    return title.size() > shown ? title.left(shown) + "..." : title;
}

QString MeetingPageState::statusText() const
{
    if (!detail_)
        return {};
    if (detail_->status == "active")
        return pickText("进行中", "進行中", "In Progress");
    if (detail_->status == "ended")
        return localized("ended");
    return detail_->status;
}

QString MeetingPageState::mediaStateText() const
{
    if (mediaConnected())
        return pickText("已连接", "已連線", "Connected");
    if (mediaConnecting())
        return localized("connecting_short");
    return pickText("未连接", "未連線", "Disconnected");
}

int MeetingPageState::remoteCount() const
{
    if (media_.meetingId() != meetingId())
        return 0;
    QSet<QString> users;
    for (const auto& participant : media_.participants())
        users.insert(participant.rtcUserId);
    return int(users.size());
}

QString MeetingPageState::loadError() const
{
    // Put into words as it is read, so that it follows the interface's language.
    return loadFailure_ ? friendlyMeetingError(*loadFailure_,
                                               {"加载会议失败", "載入會議失敗", "Failed to load meeting"})
                        : QString();
}

const MeetingParticipant* MeetingPageState::mine() const
{
    if (!detail_ || userId_.isEmpty())
        return nullptr;
    const auto found = std::ranges::find(detail_->participants, userId_, &MeetingParticipant::userId);
    return found == detail_->participants.end() ? nullptr : &*found;
}

bool MeetingPageState::joined() const
{
    const auto* self = mine();
    return active() && self && self->status == "joined" && !media_.isGivenUp();
}

bool MeetingPageState::isHost() const
{
    const auto* self = mine();
    return self && self->role == "host";
}

QVariantList MeetingPageState::participants() const
{
    QVariantList rows;
    if (!detail_)
        return rows;
    const bool hostTools = isHost() && active();
    for (const auto& participant : detail_->participants) {
        QStringList line{participant.status == "joined"    ? pickText("已加入", "已加入", "Joined")
                         : participant.status == "invited" ? pickText("已邀请", "已邀請", "Invited")
                         : participant.status == "left"    ? pickText("已离开", "已離開", "Left")
                         : participant.status == "kicked"  ? pickText("已移出", "已移出", "Removed")
                                                           : participant.status};
        if (participant.mutedAudio)
            line << pickText("音频静音", "音訊靜音", "Audio Muted");
        if (participant.mutedVideo)
            line << pickText("视频关闭", "視訊關閉", "Video Off");
        rows << QVariantMap{
            {"statusLine", line.join(" / ")},
            {"menu", hostTools && participant.userId != userId_ && participant.status != "kicked"},
            {"userId", participant.userId},
            {"rtcUserId", participant.rtcUserId},
            {"name", participantName(participant.userName)},
            {"avatar", participant.userAvatar},
            {"host", participant.role == "host"},
            {"status", participant.status},
            {"inRoom", participant.status == "joined"},
            {"mutedAudio", participant.mutedAudio},
            {"mutedVideo", participant.mutedVideo},
            {"self", participant.userId == userId_}};
    }
    return rows;
}

QString MeetingPageState::rtcUserName(const QString& rtcUserId) const
{
    const auto* participant = rtcParticipant(rtcUserId);
    return participantName(participant ? participant->userName : QString());
}

const MeetingParticipant* MeetingPageState::rtcParticipant(const QString& rtcUserId) const
{
    if (!detail_ || rtcUserId.isEmpty())
        return nullptr;
    const auto found = std::ranges::find(detail_->participants, rtcUserId, &MeetingParticipant::rtcUserId);
    return found == detail_->participants.end() ? nullptr : &*found;
}

Task<> MeetingPageState::load(bool silent)
{
    if (!silent) {
        loading_ = true;
        loadFailure_.reset();
        emit changed();
    }
    const auto ticket = loads_.next();
    const auto reply = co_await meetings_.getMeetingDetail(meetingId());
    // Reads overlap, one for each event: an answer to a read older than the one shown says less, and would
    // take back a join or a mute that the page already shows.
    if (ticket < shownLoad_)
        co_return;
    // So may one that began before the server answered the user's own join, leave or end, which the server
    // may have read before that change: after a join it would show Join, and stop the media, of a user who
    // is in the room; after a leave it would show her in it again and enter its room; after an end it would
    // show the meeting running. The read that follows that answer shows what the request did; a refresh
    // among the older ones ends its spinner.
    if (ticket <= staleLoads_) {
        if (!silent && loading_) {
            loading_ = false;
            emit changed();
        }
        co_return;
    }
    if (!reply.isSuccess() || !reply.data) {
        if (!silent) {
            loading_ = false;
            loadFailure_ = reply.message;
            emit changed();
        }
        co_return;
    }
    shownLoad_ = ticket;
    detail_ = *reply.data;
    loading_ = false;
    loadFailure_.reset();
    followEnd();
    // A detail that does not list the user holds the user to no host's mute.
    if (const auto* self = mine(); self && media_.meetingId() == meetingId())
        media_.applyListedHostMute(self->mutedAudio, self->mutedVideo, self->moderationRevision);
    else if (media_.meetingId() == meetingId())
        media_.clearHostMutes();
    emit changed();
    syncSession();
    co_await media_.syncByDetail(*detail_, attendance_.drivesMedia());
}

void MeetingPageState::syncSession()
{
    const auto chatId = argument("chatId").isEmpty() ? detail_->chatId : argument("chatId");
    session_.syncFromDetail(*detail_,
                            {.chatId = chatId,
                             .chatName = argument("name"),
                             .isHost = isHost(),
                             .isJoined = !media_.isGivenUp() && mine() && mine()->status == "joined"});
}

Task<> MeetingPageState::readStanding()
{
    co_await load(true);
    // Until a read answers, the page holds the meeting as it was before the change: without the user after
    // a join, offering Join beside her media in the room, with her after a leave, offering Leave, and with
    // the host she no longer is, or is now, after the role has moved. A read that fails is made again,
    // after a pause. While the server stays out of reach, it gives up after the longest pause, and the next
    // meeting event or refresh reads it again.
    for (auto pause = firstRereadPause; !showsStanding() && pause <= longestRereadPause; pause *= 2) {
        co_await delay(pause);
        // A meeting event may have had it read meanwhile.
        if (!showsStanding())
            co_await load(true);
    }
}

void MeetingPageState::standingChanged()
{
    staleLoads_ = loads_.current();
}

bool MeetingPageState::showsStanding() const
{
    return shownLoad_ > staleLoads_;
}

void MeetingPageState::handedOn(const QString& newHost)
{
    // A read that began before the server took the role from her may still list her as host.
    standingChanged();
    // She holds none of the host's tools from the server's yes on, whatever the read that follows brings
    // or however long it takes: the role moves on the page at once, as the server moved it.
    if (detail_) {
        for (auto& participant : detail_->participants) {
            if (participant.userId == newHost)
                participant.role = QStringLiteral("host");
            else if (participant.role == "host")
                participant.role = QStringLiteral("member");
        }
        emit changed();
        syncSession();
    }
    readStanding();
}

void MeetingPageState::showEnded(const QString& endReason)
{
    if (!detail_)
        return;
    detail_->status = "ended";
    detail_->endReason = (endReason.isEmpty() ? detail_->endReason : endReason).trimmed();
    loading_ = false;
    loadFailure_.reset();
    followEnd();
    emit changed();
}

void MeetingPageState::followEnd()
{
    if (detail_ && detail_->status == "ended")
        ends_.end(meetingId());
}

void MeetingPageState::join()
{
    // A click while another request of the page is on its way, such as the leave just before it, is kept
    // for when that request is over; one on a join that runs or waits adds nothing.
    if (actionBusy_) {
        if (!attendance_.isJoining() && !std::exchange(joinAsked_, true))
            emit changed();
        return;
    }
    attendance_.join();
}

void MeetingPageState::setActionBusy(bool busy)
{
    actionBusy_ = busy;
    // On the next turn, once the request that ended has shown what it did, such as the end of the meeting.
    if (!busy && joinAsked_)
        QMetaObject::invokeMethod(this, &MeetingPageState::joinAsked, Qt::QueuedConnection);
    emit changed();
}

void MeetingPageState::joinAsked()
{
    if (actionBusy_ || !joinAsked_)
        return;
    joinAsked_ = false;
    if (active() && !joined())
        attendance_.join();
    emit changed();
}

void MeetingPageState::back()
{
    if (attendance_.mustConfirmExit())
        attendance_.confirmExit(true);
    else
        close();
}

void MeetingPageState::minimize()
{
    if (!session_.isCurrent(meetingId()) || !active())
        return;
    session_.setMinimized(true);
    close();
}

void MeetingPageState::onMeetingEvent(const Json& frame)
{
    const auto type = frame["type"].text();
    const auto payload = meetingEventPayload(frame);
    if (payload["meeting_id"].text() != meetingId())
        return;
    if (type == "meeting_join_request_reviewed") {
        reviewed(payload);
        return;
    }
    // A role that moves to or from the user changes what she may do: the page reads until it shows that.
    if (type == "meeting_host_changed" && !userId_.isEmpty() &&
        (payload["target_user_id"].text() == userId_ || isHost())) {
        standingChanged();
        readStanding();
        return;
    }
    // The host's mute and removal of the user are the media session's to apply, page or no page.
    if (type == "meeting_member_kicked") {
        const auto target = payload["target_user_id"].orElse(payload["user_id"]).text();
        if (!userId_.isEmpty() && (target.isEmpty() || target == userId_))
            return;
    }
    load(true);
}

Task<> MeetingPageState::closeAfterRemoval()
{
    co_await delay(removalPause);
    close();
}

Task<> MeetingPageState::reviewed(Json payload)
{
    const auto requester = payload["target_user_id"].orElse(payload["request_user_id"]).text();
    if (userId_.isEmpty() || requester != userId_)
        co_return;
    if (payload["approved"].value() == QJsonValue(true)) {
        AppSnackBar::plain(pickText("主持人已同意，正在加入会议", "主持人已同意，正在加入會議",
                                    "The host approved your request. Joining the meeting now."));
        co_await delay(removalPause);
    } else {
        const auto reason = payload["reason"].text().trimmed();
        AppSnackBar::plain(!reason.isEmpty()
                               ? reason
                               : pickText("主持人已拒绝你的入会申请", "主持人已拒絕你的入會申請",
                                          "The host declined your join request"));
    }
    co_await load(true);
}

} // namespace jorvex
