#include "features/profile/UserProfilePageState.h"

#include "core/i18n/AppLocalizations.h"
#include "core/network/ApiClient.h"
#include "core/network/ApiConfig.h"
#include "core/network/ServerMessages.h"
#include "core/router/AppSnackBar.h"
#include "core/router/DesktopSelection.h"
#include "core/services/api/ChatMediaService.h"
#include "core/services/api/ChatService.h"
#include "core/services/presence/UserPresenceNotifier.h"
#include "core/services/session/AuthService.h"
#include "core/services/session/SystemSettingsService.h"
#include "core/services/socket/WebSocketService.h"
#include "core/utils/Log.h"
#include "core/utils/PublicIdentity.h"
#include "core/utils/Text.h"
#include "domain/call/CallService.h"
#include "domain/chat/list/ChatListNotifier.h"
#include "domain/chat/messages/outgoing/Outbox.h"
#include "domain/chat/messages/timeline/Timeline.h"
#include "domain/contacts/book/ContactListNotifier.h"
#include "domain/contacts/book/FriendRequests.h"
#include "domain/people/BlockList.h"
#include "shared/views/prompts/Prompts.h"

#include <QClipboard>
#include <QGuiApplication>

namespace jorvex {
namespace {

QString withName(QString text, const QString& name)
{
    return text.replace("{name}", name);
}

QString userWord()
{
    return localized("user");
}

} // namespace

UserProfilePageState::UserProfilePageState(QObject* parent)
    : PageState(parent),
      person_(new PersonRecord(this)),
      privateChat_(new PrivateChatLink([this](const QString& id) { return matchesTarget(id); }, this)),
      blocking_(new PersonBlocking([this](const QString& id) { return matchesTarget(id); }, this)),
      sharing_(new PersonSharing(this)),
      clearing_(new HistoryClearing(this)),
      commonGroups_(new CommonGroups(this))
{
    connect(person_, &PersonRecord::changed, this, &UserProfilePageState::update);
    connect(privateChat_, &PrivateChatLink::changed, this, &UserProfilePageState::update);
    connect(blocking_, &PersonBlocking::changed, this, &UserProfilePageState::update);
    connect(commonGroups_, &CommonGroups::changed, this, &UserProfilePageState::update);
}

void UserProfilePageState::start()
{
    // The arguments are known only now.
    person_->open(argument("userId"), argument("name"));
    userPresenceProvider().track(argument("userId"));
    person_->followContacts();
    connect(&userPresenceProvider(), &UserPresenceNotifier::changed, this, [this](const QStringList& ids) {
        if (std::ranges::any_of(ids, [&](const QString& id) { return matchesTarget(id); }))
            emit changed();
    });
    connect(&systemSettingsProvider(), &SystemSettingsNotifier::changed, this, &UserProfilePageState::update);
    // A profile opened before the inbox has loaded finds its private chat once the inbox comes in.
    connect(&chatListProvider(), &ChatListNotifier::chatsChanged, this, [this] {
        if (!hasPrivateChat() && isLoaded() && !isCurrentUser())
            privateChat_->adoptListed();
    });
    webSocketServiceProvider().registerHandler(
        "user_profile", this, [this](const Json& frame) { person_->applyProfileEvent(frame); });
    if (const auto group = argument("sourceGroupId"); !group.isEmpty()) {
        sourceGroup_ = chatDetailProvider(group);
        connect(sourceGroup_->get(), &FetchedBase::changed, this, &UserProfilePageState::update);
    }
    QMetaObject::invokeMethod(this, [] { contactListProvider().silentRefresh(); }, Qt::QueuedConnection);
    refresh();
}

void UserProfilePageState::update()
{
    emit changed();
}

bool UserProfilePageState::isCurrentUser() const
{
    const auto& user = authServiceProvider().user();
    return user && (matchesTarget(user->uuid) || matchesTarget(user->id));
}

bool UserProfilePageState::sourceAllowsProfile() const
{
    if (!sourceGroup_)
        return true;
    const auto& chat = (*sourceGroup_)->value();
    return chat && chat->type == ChatType::group && chat->myRole >= ChatRole::member &&
           chat->memberConnectionsDisabled != true &&
           (!chat->memberProtection || chat->myRole >= ChatRole::admin);
}

QString UserProfilePageState::groupGuard() const
{
    if (sourceAllowsProfile())
        return {};
    return (*sourceGroup_)->isLoading() ? "loading" : "refused";
}

bool UserProfilePageState::canCall() const
{
    if (requiresContact())
        return false;
    return sourceAllowsProfile() && isLoaded() && !busy() && !isCurrentUser() && blocking_->isKnown() &&
           !blocking_->isBlocked();
}

QString UserProfilePageState::panel() const
{
    switch (panel_) {
    case Panel::details:
        return "details";
    case Panel::chat:
        return requiresContact() ? "card" : "chat";
    case Panel::card:
        break;
    }
    return "card";
}

QString UserProfilePageState::title() const
{
    const auto shown = panel();
    if (shown == "chat")
        return localized("profile_chat_settings");
    if (shown == "details")
        return localized("contact_details");
    return pickText("个人信息", "個人資訊", "Profile");
}

QString UserProfilePageState::statusText() const
{
    const auto& id = record().id.trimmed().isEmpty() ? argument("userId") : record().id;
    const auto presence = userPresenceProvider().find(id);
    return profileOnlineStatus(isLoading(), presence ? std::optional(presence->isOnline) : std::nullopt,
                               presence ? presence->lastSeen : QDateTime(), Clock::now());
}

bool UserProfilePageState::isOfficial() const
{
    return systemSettingsProvider().value().officialUsers.contains(targetId()) ||
           systemSettingsProvider().value().officialUsers.contains(argument("userId"));
}

Task<> UserProfilePageState::refresh()
{
    co_await person_->load();
    if (loadFailed() || isCurrentUser())
        co_return;
    auto block = blocking_->load(targetId());
    auto groups = commonGroups_->load(targetId());
    auto chat = privateChat_->find(argument("chatId"));
    co_await block;
    co_await groups;
    co_await chat;
}

void UserProfilePageState::retry()
{
    if (isLoading())
        return;
    person_->setLoading();
    blocking_->reset();
    update();
    refresh();
}

// Live updates.

// Moving about.

void UserProfilePageState::openPanel(const QString& panel)
{
    if (panel_ != Panel::card)
        return;
    panel_ = panel == "details" ? Panel::details : panel == "chat" ? Panel::chat : Panel::card;
    update();
}

void UserProfilePageState::back()
{
    if (panel() != "card") {
        panel_ = Panel::card;
        update();
    } else if (embedded()) {
        closePane();
    } else {
        close();
    }
}

void UserProfilePageState::closePane()
{
    desktopSelectionProvider().setPanel({});
}

void UserProfilePageState::copy(const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
    AppSnackBar::show({.text = localized("copied"), .duration = 1s});
}

// Remark, message, call and contact.

Task<> UserProfilePageState::startChatTask()
{
    if (requiresContact() || !sourceAllowsProfile() || busy_)
        co_return;
    auto& selection = desktopSelectionProvider();
    if (embedded() && hasPrivateChat() && selection.chat().conversationId == privateChatId()) {
        selection.openChat(selection.chat());
        co_return;
    }
    busy_ = true;
    update();
    ChatRef chat;
    try {
        chat = co_await chatListProvider().joining().createPrivateChat(avatar(), targetId(), displayName(),
                                                                       argument("sourceGroupId"));
    } catch (const std::exception& error) {
        logLine("UserProfile") << "Open chat error:" << error.what();
    }
    busy_ = false;
    update();
    if (!chat || requiresContact() || !sourceAllowsProfile()) {
        AppSnackBar::plain(
            pickText("无法打开聊天，请重试", "無法打開聊天，請重試", "Unable to open chat. Please retry."));
        co_return;
    }
    selection.openChat({.conversationId = chat->id, .title = displayName(), .avatarUrl = avatar()});
    if (!embedded())
        close();
}

Task<> UserProfilePageState::chooseCallTask()
{
    if (!canCall())
        co_return;
    const auto target = targetId();
    const auto account = appContainer().accountId();
    const auto type = co_await showPreferenceActions(
        {.actions = {{"video", localized("video_call")}, {"voice", localized("voice_call")}}});
    if (type.isEmpty() || !canCall() || target != targetId() || account != appContainer().accountId())
        co_return;
    if (isBlocked()) {
        AppSnackBar::plain(pickText("对方在黑名单中，无法发起通话", "對方在黑名單中，無法發起通話",
                                    "This user is blocked and cannot be called"));
        co_return;
    }
    busy_ = true;
    update();
    auto& calls = callServiceProvider();
    const bool started = co_await calls.startCall(avatar(), displayName(), target,
                                                  type == "video" ? CallType::video : CallType::voice);
    busy_ = false;
    update();
    // The call pages take the call from the service.
    if (started)
        router().push("/call");
    else if (const auto reason = calls.callState().errorMessage; reason && !reason->isEmpty())
        AppSnackBar::plain(*reason);
}

Task<> UserProfilePageState::toggleContactTask()
{
    // Nobody is asked to be a friend across a block; the menu does not offer it either.
    if (busy_ || !sourceAllowsProfile() || (!isContact() && isBlocked()))
        co_return;
    const auto id = targetId();
    if (isContact()) {
        const bool confirmed =
            co_await confirm({.title = localized("remove_contact_title"),
                              .message = withName(localized("remove_contact_confirm"), displayName()),
                              .confirmLabel = localized("remove"),
                              .destructive = true});
        if (!confirmed)
            co_return;
        if (co_await contactListProvider().removeContact(id)) {
            person_->setContact(false);
            update();
            AppSnackBar::success(withName(localized("remove_contact_success"), displayName()));
        } else {
            AppSnackBar::error(localized("remove_contact_failed"));
        }
        co_return;
    }
    const auto message = co_await showConversationTextEditor(
        {.title = pickText("好友验证", "好友驗證", "Friend verification"),
         .hint = pickText("填写验证信息", "填寫驗證資訊", "Write a message"),
         .confirmLabel = localized("send_buzz"),
         .maxLength = 100});
    if (!message)
        co_return;
    busy_ = true;
    update();
    const auto sent = co_await contactListProvider().addContact(id, *message, argument("sourceGroupId"));
    busy_ = false;
    update();
    if (sent.isSuccess()) {
        friendRequestsProvider().refresh();
        AppSnackBar::success(localized("friend_request_sent"));
    } else {
        // A refusal, such as a block on either side, is the server's to explain.
        const auto failed = localized("add_contact_failed");
        AppSnackBar::error(sent.code > 0 ? localizeServerMessage(sent.message, {failed, failed, failed})
                                         : failed);
    }
}

// The more-options menu.

Task<> UserProfilePageState::moreOptionsTask()
{
    if (!isLoaded() || isCurrentUser())
        co_return;
    QList<MobileAction> actions;
    if (!isContact() && !isBlocked())
        actions.append({"contact", localized("add_contact")});
    if (isContact() && hasPrivateChat())
        actions.append({"chat", localized("profile_chat_settings")});
    if (isContact())
        actions.append({"remark", localized("edit_remark")});
    actions.append({"share", localized("share_contact")});
    if (hasPrivateChat())
        actions.append({"search", localized("search_messages")});
    actions.append({"report", localized("report")});
    if (hasPrivateChat())
        actions.append({"clear", localized("clear_chat_history"), {}, true});
    if (blocking_->isKnown())
        actions.append({"block", localized(isBlocked() ? "unblock_user" : "block_user"), {}, !isBlocked()});
    else if (!blocking_->isLoading())
        actions.append({"retry", pickText("黑名单状态未知，点此重试", "黑名單狀態未知，點此重試",
                                          "Block status unavailable. Retry")});
    if (isContact())
        actions.append({"remove", localized("remove_contact_title"), {}, true});
    runMenuEntry(co_await showPreferenceActions({.actions = actions}));
}

void UserProfilePageState::runMenuEntry(const QString& key)
{
    if (key == "contact" || key == "remove")
        toggleContactTask();
    else if (key == "chat")
        openPanel("chat");
    else if (key == "remark")
        person_->editRemark();
    else if (key == "share")
        sharing_->share(sharedPerson());
    else if (key == "search")
        searchMessages();
    else if (key == "report")
        push(router().pageFor(makeAddress({"report", "user", targetId()}, {{"name", displayName()}})));
    else if (key == "clear")
        showClearChatDialog();
    else if (key == "block")
        blocking_->toggle(targetId(), displayName(), record().nickname.value_or(argument("name")));
    else if (key == "retry")
        retry();
}

Task<> UserProfilePageState::showClearChatDialog()
{
    const auto choice =
        co_await socialChoices({.title = withName(localized("clear_chat_with_user"), displayName()),
                                .message = localized("cannot_undo"),
                                .actions = {{"me", localized("clear_for_me_only"), {}, true},
                                            {"both", localized("clear_for_both"), {}, true}}});
    if (!choice.isEmpty())
        co_await clearHistory(choice == "both");
}

Task<> UserProfilePageState::clearHistory(bool forBoth)
{
    if (hasPrivateChat())
        co_await clearing_->clear(privateChatId(), forBoth);
}

Task<> UserProfilePageState::editMyProfileTask()
{
    if (!isCurrentUser())
        co_return;
    co_await push(router().pageFor("/settings/profile"));
    co_await person_->load();
}

// Sharing.

SharedPerson UserProfilePageState::sharedPerson() const
{
    const auto name = firstNonBlank(
        {publicIdentityValue(record().nickname.value_or(QString())), publicUsername(), userWord()});
    // The card carries what the person shows everyone, never this user's remark for them.
    return {.card = {.userId = targetId(),
                     .nickname = name,
                     .username = publicUsername(),
                     .avatar = record().avatar.value_or(argument("avatar")),
                     .bio = record().bio.value_or(QString()),
                     .nicknameColor = nicknameColor(),
                     .emojiAvatar = emojiAvatar(),
                     .premiumType = premiumType()},
            .shownName = displayName(),
            .cloudId = contactCloudId(),
            .cloudIdLine = cloudIdLine(),
            .seed = argument("userId")};
}

// The views reached from the page.

Task<> UserProfilePageState::searchMessages()
{
    co_await push(router().pageFor(
        makeAddress({"chat", privateChatId(), "search"}, {{"name", displayName()}, {"opens", "chat"}})));
}

void UserProfilePageState::showCommonGroups()
{
    if (commonGroups_->isLoading())
        return;
    if (commonGroups_->count() == 0) {
        AppSnackBar::plain(localized("no_common_groups"));
        return;
    }
    push({"Jorvex.Profile/CommonGroupsPage", {{"groups", commonGroups_->rows()}, {"name", displayName()}}});
}

void UserProfilePageState::showAvatar()
{
    router().show(popupPage("Jorvex.Profile/AvatarFullScreen",
                            {{"name", displayName()}, {"avatar", avatar()}, {"seed", argument("userId")}}));
}

} // namespace jorvex
