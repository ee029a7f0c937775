/*
 * Drives the profile page by joining several helper objects: those that hold shown state report to
 * update(), which passes the news on as the one changed signal that the properties use. start()
 * wires up the events and ends in refresh(), which loads the person first, because the block
 * status, common groups and private chat depend on who that turns out to be. Starting a chat or a
 * call checks its conditions again after each wait, since the contact, the block status or the
 * source group may have changed meanwhile. Both actions share busy_, which keeps a second one from
 * starting beside the first.
 */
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

// The private chat and the blocking get a matcher rather than an id, because the ids that name the
// person are complete only after the profile has loaded. The matcher asks person_, which is
// declared before them and so is set first.
UserProfilePageState::UserProfilePageState(QObject* parent)
    : PageState(parent),
      person_(new PersonRecord(this)),
      privateChat_(new PrivateChatLink([this](const QString& id) { return matchesTarget(id); }, this)),
      blocking_(new PersonBlocking([this](const QString& id) { return matchesTarget(id); }, this)),
      sharing_(new PersonSharing(this)),
      clearing_(new HistoryClearing(this)),
      commonGroups_(new CommonGroups(this)),
      menu_(new PersonMenu(*this))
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
    // statusText() reads the presence afresh on every call, so nothing is stored here and the
    // signal alone is enough. News about other people is filtered out.
    connect(&userPresenceProvider(), &UserPresenceNotifier::changed, this, [this](const QStringList& ids) {
        if (std::ranges::any_of(ids, [&](const QString& id) { return matchesTarget(id); }))
            emit changed();
    });
    connect(&systemSettingsProvider(), &SystemSettingsNotifier::changed, this, &UserProfilePageState::update);
    // A profile opened before the inbox has loaded finds its private chat once the inbox comes in.
    connect(&chatListProvider(), &ChatListNotifier::chatsChanged, this, [this] {
        // Before the load only the opener's id is known, and a chat listed under one of the
        // server's ids could not be matched.
        if (!hasPrivateChat() && isLoaded() && !isCurrentUser())
            privateChat_->adoptListed();
    });
    webSocketServiceProvider().registerHandler(
        "user_profile", this, [this](const Json& frame) { person_->applyProfileEvent(frame); });
    if (const auto group = argument("sourceGroupId"); !group.isEmpty()) {
        sourceGroup_ = chatDetailProvider(group);
        connect(sourceGroup_->get(), &FetchedBase::changed, this, &UserProfilePageState::update);
    }
    // Queued, so it runs from the event loop after start() has returned. What it changes in the
    // contact list reaches the page through followContacts(), connected above.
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
    // The signed-in user has two ids and the opener may have used either. With nobody signed in
    // the answer is false.
    return user && (matchesTarget(user->uuid) || matchesTarget(user->id));
}

bool UserProfilePageState::sourceAllowsProfile() const
{
    if (!sourceGroup_)
        return true;
    const auto& chat = (*sourceGroup_)->value();
    // While the group's details are absent the answer is no. With memberProtection set a plain
    // member is refused and an admin passes; with memberConnectionsDisabled true even an admin is
    // refused.
    return chat && chat->type == ChatType::group && chat->myRole >= ChatRole::member &&
           chat->memberConnectionsDisabled != true &&
           (!chat->memberProtection || chat->myRole >= ChatRole::admin);
}

QString UserProfilePageState::groupGuard() const
{
    if (sourceAllowsProfile())
        return {};
    // sourceGroup_ is set here, since sourceAllowsProfile() returns true without one.
    return (*sourceGroup_)->isLoading() ? "loading" : "refused";
}

bool UserProfilePageState::canCall() const
{
    if (requiresContact())
        return false;
    // isBlocked() starts out false, so isKnown() is needed too; otherwise a call would be offered
    // before the block status has been answered.
    return sourceAllowsProfile() && isLoaded() && !busy() && !isCurrentUser() && blocking_->isKnown() &&
           !blocking_->isBlocked();
}

QString UserProfilePageState::panel() const
{
    switch (panel_) {
    case Panel::details:
        return "details";
    case Panel::chat:
        // panel_ itself is left alone: if the contact is removed while the chat panel is open, the
        // page falls back to the card, and adding the contact again brings the chat panel back.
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
    // Until the record has an id, the presence is looked up under the opener's id. No presence
    // entry is passed on as an unknown state, not as offline.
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
    // All three are started before the first is awaited, so they run side by side. targetId() is
    // read after the person's load and so gives the server's id where there is one.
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
    // PersonRecord::load() does not raise the loading state itself. Without this, isLoading()
    // would stay false until the answer and the check above would let a second retry through.
    person_->setLoading();
    blocking_->reset();
    update();
    refresh();
}

// Moving about.

void UserProfilePageState::openPanel(const QString& panel)
{
    // A panel opens only from the card, so back() never has more than one step to undo. An unknown
    // name leaves the card in place.
    if (panel_ != Panel::card)
        return;
    panel_ = panel == "details" ? Panel::details : panel == "chat" ? Panel::chat : Panel::card;
    update();
}

void UserProfilePageState::back()
{
    // Goes by the panel shown, not by panel_: a chat panel that shows as the card leaves the page
    // at once instead of taking a step nobody would see.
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
    // The pane already belongs to this chat, so it is opened again without asking the server.
    if (embedded() && hasPrivateChat() && selection.chat().conversationId == privateChatId()) {
        selection.openChat(selection.chat());
        co_return;
    }
    // Set before the wait, so that a second tap ends at the check above. The catch below makes
    // sure it is cleared after a failure too.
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
    // An exception leaves chat empty and ends here as well, as does losing the contact or the
    // group's permission during the request.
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
    // Both are noted before the prompt, which may stay open for long. If the account or the
    // person's id differs afterwards, the choice is dropped rather than applied to somebody else.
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
    // Cleared before the result is looked at, so that the page is usable again whether or not the
    // call began.
    busy_ = false;
    update();
    // The call pages take the call from the service.
    if (started)
        router().push("/call");
    else if (const auto reason = calls.callState().errorMessage; reason && !reason->isEmpty())
        AppSnackBar::plain(*reason);
}

Task<> UserProfilePageState::editMyProfileTask()
{
    if (!isCurrentUser())
        co_return;
    // The profile is read again after the settings page, so that edits made there show here.
    co_await push(router().pageFor("/settings/profile"));
    co_await person_->load();
}

// The views reached from the page.

void UserProfilePageState::showCommonGroups()
{
    // While loading, the count is still 0 and the message below would wrongly say that there are
    // no common groups.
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
