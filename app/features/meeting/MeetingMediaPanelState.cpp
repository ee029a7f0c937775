/*
 * Derives the meeting's media panel (grid pages, hints and controls) from the page's state, the
 * media session and the device problems. Changes of the meeting, the session, the language or the
 * sizes all lead to refresh(), which recomputes the geometry and the tiles and announces new pages
 * only when they differ. The texts are not stored but worked out at each read, so changed() is
 * enough to renew them. A device problem therefore emits changed() alone.
 */
#include "features/meeting/MeetingMediaPanelState.h"

#include "core/i18n/AppLanguage.h"
#include "core/i18n/AppLocalizations.h"
#include "core/i18n/LanguageNotifier.h"
#include "core/router/AppSnackBar.h"
#include "domain/call/CallRules.h"

namespace jorvex {
namespace {

// The same for both column counts, so a page holds 6 tiles in two columns and 9 in three.
constexpr int gridRows = 3;

QString slotKind(MeetingGridSlot::Kind kind)
{
    switch (kind) {
    case MeetingGridSlot::Kind::own:
        return QStringLiteral("own");
    case MeetingGridSlot::Kind::remote:
        return QStringLiteral("remote");
    case MeetingGridSlot::Kind::empty:
        break;
    }
    // Placed after the switch, so that a string is returned for whatever value comes in, while the
    // switch itself still names each kind.
    return QStringLiteral("empty");
}

} // namespace

// The first condition that applies wins: a user who has not joined is told so even while a
// connection is being made. The text is empty only when the user has joined and the media is
// connected with no attempt running.
QString meetingMediaHint(bool joined, bool connecting, bool connected)
{
    if (!joined)
        return pickText(
            "你尚未加入会议，加入后将自动连接音视频。", "你尚未加入會議，加入後將自動連線音訊與視訊。",
            "You have not joined the meeting yet. Audio and video will connect automatically after "
            "joining.");
    if (connecting)
        return pickText("正在连接音视频...", "正在連線音訊與視訊...", "Connecting audio and video...");
    if (!connected)
        return pickText("音视频未连接，将自动重试。", "音訊與視訊未連線，將自動重試。",
                        "Audio and video are not connected. The app will retry automatically.");
    return {};
}

QString meetingRestrictionText(bool isHost, bool hostMutedAudio, bool hostMutedVideo, bool videoMeeting)
{
    // The host's video mute counts only in a video meeting: with both mutes set in a voice
    // meeting, the text speaks of the audio alone.
    const bool video = videoMeeting && hostMutedVideo;
    if (isHost || (!hostMutedAudio && !video))
        return {};
    if (hostMutedAudio && video)
        return pickText("主持人已限制你的音视频", "主持人已限制你的音訊與視訊",
                        "The host restricted your audio and video");
    if (hostMutedAudio)
        return pickText("主持人已将你音频静音", "主持人已將你的音訊靜音", "The host muted your audio");
    return pickText("主持人已关闭你的视频", "主持人已關閉你的視訊", "The host turned off your video");
}

QString meetingUnreceivedText(const QStringList& names)
{
    if (names.isEmpty())
        return {};
    return pickText("无法接收 " + names.join("、") + " 的音视频",
                    "無法接收 " + names.join("、") + " 的音訊與視訊",
                    "The audio and video of " + names.join(", ") + " cannot be received.");
}

// The window's width picks the columns, the grid's own width the sizes. A window of 1000, a grid
// of 616 and 10 tiles give 3 columns, 9 tiles a page, (10 + 8) / 9 = 2 pages and a gap of 8. A
// tile is then (616 - 16) / 3 = 200 wide and 200 * 0.76 = 152 high, and the grid 3 * 152 + 2 * 8 =
// 472 high.
MeetingGridGeometry meetingGridGeometry(qreal windowWidth, qreal gridWidth, int tileCount)
{
    MeetingGridGeometry geometry;
    geometry.columns = windowWidth >= 900 ? 3 : 2;
    geometry.pageSize = geometry.columns * gridRows;
    // Rounded up, and at least one page even without tiles, because setPage() clamps to pageCount
    // - 1 and that bound must not fall below 0.
    geometry.pageCount = std::max(1, (std::max(tileCount, 0) + geometry.pageSize - 1) / geometry.pageSize);
    geometry.gap = gridWidth >= 600 ? 8 : 6;
    // A negative width, or one smaller than the gaps, yields tiles of width 0 instead of negative
    // sizes.
    const auto width = std::max<qreal>(0, gridWidth);
    geometry.tileWidth =
        std::max<qreal>(0, (width - (geometry.columns - 1) * geometry.gap) / geometry.columns);
    geometry.tileHeight = geometry.tileWidth * (geometry.columns == 2 ? 0.84 : 0.76);
    geometry.height = gridRows * geometry.tileHeight + (gridRows - 1) * geometry.gap;
    return geometry;
}

// The own tile comes first and the others follow sorted by id, so a tile's place does not depend
// on the order in which the session lists people. With 7 remote users and a page size of 6 there
// are 8 tiles: the first page is full, and the second has two of them followed by four slots left
// as constructed.
std::vector<std::vector<MeetingGridSlot>> meetingGridPages(QStringList remoteUsers, int pageSize)
{
    // With a size of 0 the loop over the pages would never advance.
    pageSize = std::max(pageSize, 1);
    remoteUsers.removeDuplicates();
    remoteUsers.sort();
    std::vector<MeetingGridSlot> tiles{{.kind = MeetingGridSlot::Kind::own}};
    for (const auto& uid : remoteUsers)
        tiles.push_back({.kind = MeetingGridSlot::Kind::remote, .rtcUserId = uid});
    std::vector<std::vector<MeetingGridSlot>> pages;
    for (std::size_t first = 0; first < tiles.size(); first += std::size_t(pageSize)) {
        auto& page = pages.emplace_back(std::size_t(pageSize));
        for (std::size_t slot = 0; slot < page.size() && first + slot < tiles.size(); ++slot)
            page[slot] = tiles[first + slot];
    }
    return pages;
}

MeetingMediaPanelState::MeetingMediaPanelState(QObject* parent) : QObject(parent)
{
    connect(&media_, &MeetingMediaSession::changed, this, &MeetingMediaPanelState::refresh);
    connect(&media_, &MeetingMediaSession::engineChanged, this, &MeetingMediaPanelState::refresh);
    connect(&languageProvider(), &LanguageNotifier::changed, this, &MeetingMediaPanelState::refresh);
    connect(&devices_, &MeetingDeviceProblems::changed, this, &MeetingMediaPanelState::changed);
}

void MeetingMediaPanelState::setMeeting(QObject* object)
{
    auto* meeting = qobject_cast<MeetingPageState*>(object);
    // The cast gives null for an object of another type, so such an object detaches the panel just
    // as null does.
    if (meeting_ == meeting)
        return;
    // Cuts only the link to the previous meeting, which would otherwise go on refreshing this
    // panel; the connections made in the constructor stay.
    disconnect(meetingChanges_);
    meeting_ = meeting;
    if (meeting)
        meetingChanges_ =
            connect(meeting, &MeetingPageState::changed, this, &MeetingMediaPanelState::refresh);
    emit meetingChanged();
    refresh();
}

void MeetingMediaPanelState::setWindowWidth(qreal width)
{
    // Setting the same width again stops here, before the tiles are rebuilt for nothing.
    if (qFuzzyCompare(windowWidth_, width))
        return;
    windowWidth_ = width;
    refresh();
}

void MeetingMediaPanelState::setGridWidth(qreal width)
{
    if (qFuzzyCompare(gridWidth_, width))
        return;
    gridWidth_ = width;
    refresh();
}

QString MeetingMediaPanelState::header() const
{
    return videoMeeting() ? pickText("群视频", "群視訊", "Group Video")
                          : pickText("群音频", "群語音", "Group Audio");
}

QString MeetingMediaPanelState::connection() const
{
    // Tested first, so an established connection wins over an attempt reported at the same time.
    // Without a meeting the answer can only be one of the other two states.
    if (connected())
        return QStringLiteral("connected");
    return meeting_ && meeting_->mediaConnecting() ? QStringLiteral("connecting")
                                                   : QStringLiteral("disconnected");
}

QString MeetingMediaPanelState::connectionText() const
{
    return meeting_ ? meeting_->mediaStateText() : QString();
}

bool MeetingMediaPanelState::joined() const
{
    // Her media is in the room, or on its way there, before the page has read the detail that lists her, and
    // while that read is made again: she has joined, whatever the detail shown says, and her microphone may
    // be sending.
    return meeting_ && (meeting_->joined() || meeting_->mediaConnecting() || connected());
}

QString MeetingMediaPanelState::hint() const
{
    return meeting_ ? meetingMediaHint(joined(), meeting_->mediaConnecting(), connected()) : QString();
}

QString MeetingMediaPanelState::restriction() const
{
    return meeting_ ? meetingRestrictionText(meeting_->isHost(), media_.isHostMutedAudio(),
                                             media_.isHostMutedVideo(), media_.meetingType() == "video")
                    : QString();
}

QString MeetingMediaPanelState::unreceived() const
{
    QStringList names;
    if (meeting_)
        for (const auto& uid : media_.unreceivedUsers())
            names << meeting_->rtcUserName(uid);
    return meetingUnreceivedText(names);
}

// All four conditions must hold for the own tile to show a picture; a muted camera or a voice
// meeting leaves the avatar there.
bool MeetingMediaPanelState::localVideo() const
{
    return engine() && connected() && !media_.isVideoMuted() && media_.meetingType() == "video";
}

QString MeetingMediaPanelState::channelId() const
{
    return engine() ? meeting_->channelId() : QString();
}

// Whether there is video comes from the session's participants, the avatar from the meeting's
// list. A remote user whom that list does not have yet still gets an avatar, made from the tile's
// name and the RTC id. Empty slots carry neither.
QVariantList MeetingMediaPanelState::slotsOf(const std::vector<MeetingGridSlot>& cells) const
{
    QVariantList row;
    for (const auto& slot : cells) {
        QVariantMap shown{{"kind", slotKind(slot.kind)}, {"uid", slot.rtcUserId}, {"name", QString()}};
        // Who the tile shows where there is no picture: the person's avatar, under the name in its corner.
        const MeetingParticipant* person = nullptr;
        if (slot.kind == MeetingGridSlot::Kind::own) {
            person = meeting_ ? meeting_->mine() : nullptr;
            shown["name"] = pickText("本人", "本人", "You");
            shown["video"] = localVideo();
        } else if (slot.kind == MeetingGridSlot::Kind::remote) {
            person = meeting_ ? meeting_->rtcParticipant(slot.rtcUserId) : nullptr;
            shown["name"] = meeting_ ? meeting_->rtcUserName(slot.rtcUserId) : QString();
            shown["video"] = std::ranges::any_of(media_.participants(), [&](const auto& participant) {
                return participant.rtcUserId == slot.rtcUserId && participant.video;
            });
        }
        if (person) {
            shown["avatar"] = person->userAvatar;
            shown["avatarName"] = person->userName;
            shown["avatarSeed"] = person->userId;
        } else if (slot.kind != MeetingGridSlot::Kind::empty) {
            shown["avatarName"] = shown["name"];
            shown["avatarSeed"] = slot.rtcUserId;
        }
        row << shown;
    }
    return row;
}

QStringList MeetingMediaPanelState::remoteUsers() const
{
    QStringList users;
    // Without an engine nobody else is listed, and the grid falls back to the own tile.
    if (!engine())
        return users;
    for (const auto& participant : media_.participants())
        users << participant.rtcUserId;
    return users;
}

void MeetingMediaPanelState::setPage(int page)
{
    // With 2 pages, 5 becomes 1 and -1 becomes 0. A request that ends up at the current page emits
    // nothing.
    page = std::clamp(page, 0, geometry_.pageCount - 1);
    if (page == page_)
        return;
    page_ = page;
    emit pageChanged();
}

void MeetingMediaPanelState::refresh()
{
    const auto users = remoteUsers();
    // The one added is the own tile, which meetingGridPages puts in front by itself.
    geometry_ = meetingGridGeometry(windowWidth_, gridWidth_, int(users.size()) + 1);
    QVariantList pages;
    for (const auto& cells : meetingGridPages(users, geometry_.pageSize))
        pages << QVariant(slotsOf(cells));
    // Compared by content, so that a change that touches no tile does not make the grid rebuild
    // its pages.
    if (pages != pages_) {
        pages_ = std::move(pages);
        emit pagesChanged();
    }
    // Sent even when the tiles are the same, since hints, connection state and geometry may still
    // have changed.
    emit changed();
    // Tiles went away under the page shown: after this frame the grid moves to the last page there is.
    if (page_ > geometry_.pageCount - 1 && !pageFollowPending_) {
        // Lets only one call wait in the event queue, however many refreshes happen before it
        // runs.
        pageFollowPending_ = true;
        QMetaObject::invokeMethod(this, &MeetingMediaPanelState::followLastPage, Qt::QueuedConnection);
    }
}

// Works with the geometry of the moment it runs, not of the refresh that queued it: if enough
// tiles have come back by then, page_ is in range again and stays.
void MeetingMediaPanelState::followLastPage()
{
    pageFollowPending_ = false;
    setPage(std::min(page_, geometry_.pageCount - 1));
}

// Empty while the microphone can be used, so the hint appears only together with a control that
// does not work.
QString MeetingMediaPanelState::microphoneHint() const
{
    return microphoneUsable() ? QString() : engineErrorText(roomErrors::microphoneFailed);
}

QString MeetingMediaPanelState::cameraHint() const
{
    return cameraUsable() ? QString() : engineErrorText(roomErrors::cameraFailed);
}

void MeetingMediaPanelState::toggleMicrophone()
{
    if (!controlsEnabled() || !microphoneUsable())
        return;
    // The muted state to reach: false when the microphone is muted now, which asks to unmute. If
    // the session refuses, the user is told that the host's mute stands in the way; the role is
    // passed along for that decision.
    const bool wanted = !media_.isAudioMuted();
    if (!media_.setAudioMuted(wanted, meeting_->isHost()))
        AppSnackBar::plain(pickText("你已被主持人静音，暂时不能自行解除",
                                    "你已被主持人靜音，暫時無法自行解除",
                                    "The host muted you. You cannot unmute yourself right now."));
}

void MeetingMediaPanelState::toggleCamera()
{
    // Beyond what the microphone needs, the meeting must be a video meeting, so a voice meeting
    // cannot turn a camera on from here.
    if (!videoMeeting() || !controlsEnabled() || !cameraUsable())
        return;
    const bool wanted = !media_.isVideoMuted();
    if (!media_.setVideoMuted(wanted, meeting_->isHost()))
        AppSnackBar::plain(pickText("你已被主持人关闭视频，暂时不能自行开启",
                                    "你已被主持人關閉視訊，暫時無法自行開啟",
                                    "The host turned off your video. You cannot enable it right now."));
}

void MeetingMediaPanelState::switchCamera()
{
    if (cameraUsable())
        media_.switchCamera();
}

} // namespace jorvex
