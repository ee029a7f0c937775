/*
 * Drives the group info page and, with "membersOnly", the member list and its picking modes.
 * start() creates the parts, and their signals are passed on as one changed(), on which the view
 * reads the getters again. The getters prefer the loaded detail and several fall back to the
 * arguments the page was opened with, so there is something to show while it loads. A tap on a
 * listed member goes through tapMember() to a profile, the action sheet or the picked action.
 */
#include "features/profile/room/GroupProfilePageState.h"

#include "core/i18n/AppLocalizations.h"
#include "core/network/ServerMessages.h"
#include "core/router/AppSnackBar.h"
#include "core/router/DesktopSelection.h"
#include "core/services/api/ChatMemberService.h"
#include "core/state/Container.h"
#include "core/utils/Text.h"
#include "domain/chat/list/ChatListNotifier.h"
#include "shared/views/prompts/Prompts.h"

#include <QClipboard>
#include <QGuiApplication>

namespace jorvex {

GroupProfilePageState::GroupProfilePageState(QObject* parent) : PageState(parent) {}

// `room_` comes first because the parts below take role and size from it. `list_` exists with
// "membersOnly" alone, `preview_` and `own_` only without it, so code shared by both modes has to
// test them.
void GroupProfilePageState::start()
{
    room_ = new RoomDetail(groupId(), this);
    connect(room_, &RoomDetail::changed, this, &PageState::changed);
    members_ = chatMembersProvider(groupId());
    connect(members_->get(), &FetchedBase::changed, this, &PageState::changed);
    actions_ =
        new GroupMemberActions(groupId(), [this](const ChatMember& member) { openProfile(member); }, this);
    // A search has an entry of its own, which has to be read again after a change. `list_` is
    // tested when the signal arrives, as it is created further down and only in one mode.
    connect(actions_, &GroupMemberActions::changed, this, [this] {
        if (list_)
            list_->refreshSearch();
    });
    requestCount_ = new JoinRequestCount(groupId(), this);
    // A request that comes or goes changes the group, and so the detail.
    const auto countRequests = [this] {
        if (showsJoinRequests())
            requestCount_->refresh();
    };
    connect(room_, &RoomDetail::changed, requestCount_, countRequests);
    // The detail may already be loaded, in which case no signal need follow; this call covers that
    // case.
    countRequests();
    if (!membersOnly()) {
        preview_ = announcementPreviewProvider(groupId());
        connect(preview_->get(), &FetchedBase::changed, this, &PageState::changed);
        own_ = new GroupOwnSettings(groupId(), this);
    }
    if (membersOnly()) {
        list_ = new GroupMemberList(groupId(), memberAction(), this);
        const auto follow = [this] { list_->setGroup(room_->role(), memberCount()); };
        connect(room_, &RoomDetail::changed, list_, follow);
        // Without this first call the list would keep role none and size 0 until the detail next
        // changes.
        follow();
    }
    emit changed();
}

// A picking mode's title wins over the others. The member list adds the size, as in "Members
// (12)", only once the detail is known; before that memberCount() is 0.
QString GroupProfilePageState::title() const
{
    switch (memberAction()) {
    case GroupMemberAction::admin:
        return localized("manage_admins");
    case GroupMemberAction::remove:
        return localized("remove_members");
    case GroupMemberAction::none:
        break;
    }
    if (!membersOnly())
        return pickText("群聊信息", "群聊資訊", "Group info");
    const auto title = localized("group_members");
    return known() ? QString("%1 (%2)").arg(title).arg(memberCount()) : title;
}

const std::optional<Chat>& GroupProfilePageState::chat() const
{
    // The getter returns a reference, so it needs a lasting empty value to refer to before start()
    // has made `room_`.
    static const std::optional<Chat> none;
    return room_ ? room_->chat() : none;
}

// Takes the loaded name, then the one the page was opened with, then a general title. A name of
// blanks alone counts as missing.
QString GroupProfilePageState::name() const
{
    const auto& chat = this->chat();
    if (chat && !chat->name.trimmed().isEmpty())
        return chat->name;
    return argument("name").trimmed().isEmpty() ? localized("group_info") : argument("name");
}

QString GroupProfilePageState::avatar() const
{
    const auto& chat = this->chat();
    return chat && !chat->avatar.isEmpty() ? chat->avatar : argument("avatar");
}

QString GroupProfilePageState::description() const
{
    return chat() ? chat()->description : QString();
}

int GroupProfilePageState::memberCount() const
{
    return chat() ? chat()->memberCount : 0;
}

// Owner and admins may always add; a plain member only where the group allows it. A viewer outside
// the group, or a group not loaded yet, gives false.
bool GroupProfilePageState::canAddMembers() const
{
    const auto& chat = this->chat();
    if (!chat)
        return false;
    return chat->myRole >= ChatRole::admin || (chat->myRole == ChatRole::member && chat->canAddMembers);
}

// Two settings close the profiles, with different reach: disabled connections close them for
// everyone, admins included, while member protection closes them for plain members only. A group
// not loaded yet counts as closed.
bool GroupProfilePageState::memberProfilesOpen() const
{
    const auto& chat = this->chat();
    return chat && chat->type == ChatType::group && chat->myRole >= ChatRole::member &&
           chat->memberConnectionsDisabled != true &&
           (!chat->memberProtection || chat->myRole >= ChatRole::admin);
}

// Admins get both the add and the remove tile, which leaves 3 for members; a member who may add
// has one such tile and sees 4; others see 5. In a group of 12 an admin thus sees three members
// and two tiles, and a smaller group simply fills fewer.
QVariantList GroupProfilePageState::strip() const
{
    if (!members_)
        return {};
    // A full strip has five tiles, the add and remove tiles among them.
    const int shown = role() >= int(ChatRole::admin) ? 3 : canAddMembers() ? 4 : 5;
    QVariantList tiles;
    for (const auto& member : (*members_)->value()) {
        if (tiles.size() == shown)
            break;
        tiles.append(
            QVariantMap{{"id", member.userId}, {"name", member.displayName()}, {"avatar", member.avatar}});
    }
    return tiles;
}

// Looks only through the members read so far, so null can also mean that the owner is on a later
// page. The pointer leads into the shared entry, whose contents can be replaced: use it at once
// and don't keep it.
const ChatMember* GroupProfilePageState::owner() const
{
    if (!members_)
        return nullptr;
    const auto& members = (*members_)->value();
    const auto found = std::ranges::find(members, ChatRole::owner, &ChatMember::role);
    return found == members.end() ? nullptr : &*found;
}

QString GroupProfilePageState::ownerId() const
{
    const auto* owner = this->owner();
    return owner ? owner->userId : QString();
}

QString GroupProfilePageState::announcementPreview() const
{
    // A row shows a line or two; the head of a long announcement is all that it needs to lay out.
    constexpr int shown = 120;
    // Cutting by graphemes doesn't split an emoji or a combined character. The cut comes before
    // simplified(), so the whitespace pass handles 120 graphemes at most and the result may be
    // shorter.
    return preview_ ? firstGraphemes((*preview_)->value(), shown).simplified() : QString();
}

QString GroupProfilePageState::ownerName() const
{
    const auto* owner = this->owner();
    return owner ? owner->displayName() : QString();
}

// "team7" becomes "@team7". A missing name stays empty instead of turning into a lone "@", and
// copyPublicId() relies on that.
QString GroupProfilePageState::publicId() const
{
    const auto username = chat() ? chat()->username.trimmed() : QString();
    return username.isEmpty() ? QString() : "@" + username;
}

QString GroupProfilePageState::myNickname() const
{
    return chat() ? chat()->myGroupNickname : QString();
}

QString GroupProfilePageState::bottomAction() const
{
    // The owner has to be tested before the next condition, which an owner meets too and which
    // would offer leaving.
    if (known() && role() == int(ChatRole::owner))
        return {};
    if (known() && role() >= int(ChatRole::member))
        return "leave";
    // While the detail loads the role isn't known, so no button is offered; otherwise members
    // would briefly see "join".
    return loading() ? QString() : "join";
}

void GroupProfilePageState::back()
{
    // A panel is shown through the desktop selection, so leaving it means clearing that selection.
    if (embedded())
        desktopSelectionProvider().setPanel({});
    else
        close();
}

// For callers that have just an id and a name, whereas openProfile() takes a whole member. Both
// name this group as the source of the visit.
void GroupProfilePageState::openMember(const QString& userId, const QString& name)
{
    if (!memberProfilesOpen() || userId.isEmpty())
        return;
    push(router().pageFor(makeAddress({"user", userId}, {{"name", name}, {"source_group_id", groupId()}})));
}

void GroupProfilePageState::openProfile(const ChatMember& member)
{
    // Tested again although the sheet offers profiles only when they are open: the group's
    // settings can change while the sheet is up.
    if (!memberProfilesOpen())
        return;
    QList<std::pair<QString, QString>> query{{"source_group_id", groupId()}, {"name", member.displayName()}};
    if (!member.avatar.isEmpty())
        query.append({"avatar", member.avatar});
    push(router().pageFor(makeAddress({"user", member.userId}, query)));
}

// The id is looked up in the current rows, so a tap on a member who has since left the list does
// nothing. A picking mode applies its action; otherwise owner and admins get the sheet and others
// go straight to the profile.
void GroupProfilePageState::tapMember(const QString& userId)
{
    const auto member = list_ ? list_->find(userId) : std::nullopt;
    if (!member)
        return;
    if (memberAction() != GroupMemberAction::none) {
        actions_->manage(*member, memberAction());
        return;
    }
    const auto viewer = room_->role();
    if (viewer >= ChatRole::admin)
        actions_->offer(*member, viewer, memberProfilesOpen());
    else
        openProfile(*member);
}

void GroupProfilePageState::openMembers(const QString& action)
{
    auto page = router().pageFor(makeAddress(
        {"group", groupId(), "profile"},
        action.isEmpty()
            ? QList<std::pair<QString, QString>>{{"name", argument("name")}, {"avatar", argument("avatar")}}
            : QList<std::pair<QString, QString>>{}));
    // The address has no place for these two, so they are set on the finished page.
    page.arguments["membersOnly"] = true;
    page.arguments["memberAction"] = action;
    // The pushed page is not a panel: with the flag its back() would clear the desktop selection
    // instead of closing the page.
    page.arguments.remove("embedded");
    push(page);
}

// A viewer below admin, or one whose role isn't known yet, gets no further, whatever the view
// offers.
void GroupProfilePageState::edit(const QString& target)
{
    if (role() < int(ChatRole::admin))
        return;
    push(router().pageFor(makeAddress({"group", "edit", groupId()},
                                      target.isEmpty()
                                          ? QList<std::pair<QString, QString>>{}
                                          : QList<std::pair<QString, QString>>{{"target", target}})));
}

void GroupProfilePageState::addMembers()
{
    if (canAddMembers())
        router().show(sheetPage("Jorvex.Profile/AddMembersSheet", {{"chatId", groupId()}}));
}

void GroupProfilePageState::copyPublicId()
{
    if (publicId().isEmpty())
        return;
    QGuiApplication::clipboard()->setText(publicId());
    AppSnackBar::plain(pickText("群组号已复制", "群組號已複製", "Group ID copied"));
}

void GroupProfilePageState::showQrCode()
{
    if (!hasQrCode()) {
        AppSnackBar::show({pickText("群二维码暂不可用", "群二維碼暫不可用", "Group QR code is unavailable"),
                           SnackBarType::Plain, 1s});
        return;
    }
    // The code on the page is the group's trimmed invite link, not the public id that
    // copyPublicId() copies.
    push({.view = "Jorvex.Profile/GroupQrView",
          .arguments = {{"groupName", roomFallbackName(name(), ChatType::group)},
                        {"avatarUrl", avatar()},
                        {"memberCount", memberCount()},
                        {"groupCode", chat()->inviteLink.trimmed()}}});
}

void GroupProfilePageState::togglePin()
{
    if (room_)
        room_->togglePin();
}

void GroupProfilePageState::toggleMute()
{
    if (room_)
        room_->toggleMute();
}

void GroupProfilePageState::searchMessages()
{
    // name() isn't used here because it ends in the general page title, which would then pass for
    // the group's name. The raw name lets roomFallbackName() deal with a blank one.
    const auto shown = chat() && !chat()->name.trimmed().isEmpty() ? chat()->name : argument("name");
    auto page = router().pageFor(
        makeAddress({"chat", groupId(), "search"},
                    {{"name", roomFallbackName(shown, ChatType::group)}, {"opens", "chat"}}));
    page.arguments["kind"] = "group";
    push(page);
}

void GroupProfilePageState::report()
{
    push(router().pageFor(makeAddress({"report", "group", groupId()}, {{"name", name()}})));
}

Task<> GroupProfilePageState::joinTask()
{
    // The chat opens only when join() answers true. The texts given are for a group where the
    // request first waits for approval.
    if (co_await room_->join({"已提交加入申请，请等待审批", "已提交加入申請，請等待審批",
                              "Join request submitted. Please wait for approval."}))
        push(router().pageFor(
            joinedRoomChat(groupId(), argument("name"), ChatType::group, argument("avatar"))));
}

Task<> GroupProfilePageState::leaveTask()
{
    const auto shown = roomFallbackName(argument("name"), ChatType::group);
    const auto choice = co_await socialChoices(
        {.title = roomQuestion({"退出", "退出", "Leave"}, shown),
         .message = pickText("退出后将不再接收此群组的消息", "退出後將不再接收此群組的訊息",
                             "You will stop receiving messages from this group after leaving."),
         .actions = {{"leave", localized("leave_group"), {}, true}}});
    // Anything but the sheet's single action, a dismissal included, leaves the membership as it
    // is.
    if (choice != "leave")
        co_return;
    const auto left = co_await chatListProvider().joining().leave(groupId());
    if (left.success) {
        // The chat is dropped from the desktop selection before going home, so the home shell
        // doesn't show a group the viewer has just left. A failure stays on this page and shows
        // its text if it has one.
        desktopSelectionProvider().forgetChat(groupId());
        router().go("/home");
    } else if (!left.error.isEmpty())
        AppSnackBar::plain(left.error);
}

Task<> GroupProfilePageState::openJoinRequestsTask()
{
    co_await push({.view = "Jorvex.Profile/JoinRequestsPage", .arguments = {{"chatId", groupId()}}});
    // Requests accepted on that page change the group's size and the number still waiting, so
    // detail and count are both read again on return.
    room_->reload();
    requestCount_->refresh();
}

Task<> GroupProfilePageState::openAnnouncementsTask()
{
    co_await push({.view = "Jorvex.Profile/GroupAnnouncementsPage", .arguments = {{"chatId", groupId()}}});
    // The announcements may have been edited meanwhile; the preview row has an entry of its own
    // that has to be invalidated.
    invalidateAnnouncementPreview(groupId());
}

} // namespace jorvex
