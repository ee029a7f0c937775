#include "features/chat/context/WriteAccess.h"

#include "core/i18n/AppLanguage.h"
#include "core/i18n/AppLocalizations.h"

namespace jorvex {
namespace {

using Kind = WriteAccess::Kind;

QString timeLeftText(Duration left)
{
    using namespace std::chrono;
    if (left >= days(1))
        return pickText("您已被禁言，剩余 %1 天", "您已被禁言，剩餘 %1 天",
                        "You have been muted. %1 day(s) remaining")
            .arg(floor<days>(left).count());
    if (left >= 1h)
        return pickText("您已被禁言，剩余 %1 小时", "您已被禁言，剩餘 %1 小時",
                        "You have been muted. %1 hour(s) remaining")
            .arg(floor<hours>(left).count());
    return pickText("您已被禁言，剩余 %1 分钟", "您已被禁言，剩餘 %1 分鐘",
                    "You have been muted. %1 minute(s) remaining")
        .arg(floor<minutes>(left).count());
}

WriteAccess personalAccess(const std::optional<MuteStatus>& mute, const QDateTime& now)
{
    if (!mute || !mute->isMuted)
        return {};
    if (!mute->muteEndTime.isValid())
        return {Kind::muted, pickText("您已被禁言", "您已被禁言", "You have been muted")};
    const Duration left(now.msecsTo(mute->muteEndTime));
    return left > 0ms ? WriteAccess{Kind::muted, timeLeftText(left)} : WriteAccess{};
}

WriteAccess outsiderAccess(const ChatStanding& standing)
{
    if (standing.record && standing.record->pendingRequest)
        return {Kind::awaitingApproval, pickText("已提交申请，等待审批", "已提交申請，等待審批",
                                                 "Request submitted, waiting for approval")};
    return {Kind::mustJoin,
            standing.type == ChatType::channel ? localized("join_channel") : localized("join_group")};
}

} // namespace

WriteAccess writeAccess(const ChatStanding& standing, const QDateTime& now)
{
    if (standing.type == ChatType::privateChat)
        return {};

    // Without the record, as when offline, the inbox tells whether the user belongs here.
    const auto& record = standing.record;
    if (record ? record->myRole == ChatRole::none : !standing.isLoading && !standing.hasInboxRow)
        return outsiderAccess(standing);

    if (record && record->myRole < ChatRole::admin) {
        if (standing.type == ChatType::channel)
            return {Kind::muted,
                    pickText("仅管理员可发布内容", "僅管理員可發布內容", "Only admins can post")};
        if (!record->canSendMessage)
            return {Kind::muted, pickText("全员禁言中", "全員禁言中", "Group is muted for all members")};
    }
    return personalAccess(standing.mute, now);
}

std::optional<QString> sendRefusal(const ChatStanding& standing, const QString& text, bool media,
                                   const QDateTime& now)
{
    const auto access = writeAccess(standing, now);
    if (access.kind == Kind::muted && standing.type == ChatType::group)
        return pickText("当前被禁言，无法发送", "目前被禁言，無法傳送", "You are muted in this group");
    if (!access.isAllowed())
        return access.text;
    return standing.record ? standing.record->outgoingRestriction(text, media) : std::nullopt;
}

} // namespace jorvex
