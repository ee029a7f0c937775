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

constexpr int remarkLimit = 30;

QString withName(QString text, const QString& name)
{
    return text.replace("{name}", name);
}

QString userWord()
{
    return localized("user");
}

/// A display form of the name, or "this user" for one that says nothing.
QString thisUserName(const QString& name)
{
    return publicDisplayName(name == "null" ? QString() : name, pickText("该用户", "該用戶", "This user"));
}

std::optional<QString> nonEmpty(const QString& text)
{
    return text.isEmpty() ? std::nullopt : std::optional(text);
}

} // namespace

void UserProfilePageState::start()
{
    checkIsContact();
    userPresenceProvider().track(argument("userId"));
    followContacts();
    connect(&userPresenceProvider(), &UserPresenceNotifier::changed, this, [this](const QStringList& ids) {
        if (std::ranges::any_of(ids, [&](const QString& id) { return matchesTarget(id); }))
            emit changed();
    });
    connect(&blockListProvider(), &BlockList::changed, this, [this](const QString& userId, bool blocked) {
        if (!matchesTarget(userId) || (blockStatusLoaded_ && isBlocked_ == blocked))
            return;
        isBlocked_ = blocked;
        blockStatusLoaded_ = true;
        blockStatusLoading_ = false;
        update();
    });
    connect(&systemSettingsProvider(), &SystemSettingsNotifier::changed, this, &UserProfilePageState::update);
    // A profile opened before the inbox has loaded finds its private chat once the inbox comes in.
    connect(&chatListProvider(), &ChatListNotifier::chatsChanged, this, [this] {
        if (!hasPrivateChat() && isLoaded() && !isCurrentUser() && adoptListedChat())
            loadMediaCounts();
    });
    webSocketServiceProvider().registerHandler("user_profile", this,
                                               [this](const Json& frame) { applyProfileEvent(frame); });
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

// Identity and derived values.

bool UserProfilePageState::matchesTarget(const QString& value) const
{
    return !value.isEmpty() &&
           (value == argument("userId") || value == record_.id || value == record_.userId);
}

bool UserProfilePageState::isTarget(const ContactItem& contact) const
{
    return contact.is(argument("userId")) || contact.is(record_.id) || contact.is(record_.userId);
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
    return sourceAllowsProfile() && isLoaded() && !busy_ && !isCurrentUser() && blockStatusLoaded_ &&
           !isBlocked_;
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

QString UserProfilePageState::displayName() const
{
    for (const auto& name : {remark_.value_or(QString()), record_.nickname.value_or(QString())})
        if (const auto shown = publicIdentityValue(name); drawsSomething(shown))
            return shown;
    const auto opened = publicDisplayName(argument("name"), userWord());
    return drawsSomething(opened) ? opened : userWord();
}

QString UserProfilePageState::nicknameLine() const
{
    const auto remark = publicIdentityValue(remark_.value_or(QString()));
    const auto nickname = publicIdentityValue(record_.nickname.value_or(QString()));
    if (remark.isEmpty() || nickname.isEmpty())
        return {};
    return pickText("昵称：", "暱稱：", "Nickname: ") + nickname;
}

QString UserProfilePageState::remark() const
{
    return publicIdentityValue(remark_.value_or(QString()));
}

QString UserProfilePageState::publicUsername() const
{
    return publicIdentityValue(record_.username.value_or(QString()));
}

QString UserProfilePageState::contactCloudId() const
{
    return publicCloudId(record_.shortId);
}

QString UserProfilePageState::cloudIdLine() const
{
    const auto id = contactCloudId();
    return id.isEmpty() ? QString() : AppLocalizations().publicIdWithValue(id);
}

QString UserProfilePageState::statusText() const
{
    const auto& id = record_.id.trimmed().isEmpty() ? argument("userId") : record_.id;
    const auto presence = userPresenceProvider().find(id);
    return profileOnlineStatus(isLoading_, presence ? std::optional(presence->isOnline) : std::nullopt,
                               presence ? presence->lastSeen : QDateTime(), Clock::now());
}

bool UserProfilePageState::isOfficial() const
{
    return systemSettingsProvider().value().officialUsers.contains(targetId()) ||
           systemSettingsProvider().value().officialUsers.contains(argument("userId"));
}

QVariantMap UserProfilePageState::mediaCounts() const
{
    const auto counts = mediaCounts_.value_or(ChatMediaCounts{});
    return {{"media", counts.media}, {"link", counts.link}, {"file", counts.file}, {"voice", counts.voice}};
}

// Loading.

void UserProfilePageState::checkIsContact()
{
    const auto contact = contactListProvider().find(argument("userId"));
    isContact_ = contact.has_value();
    remark_ = contact ? nonEmpty(contact->remark) : std::nullopt;
    update();
}

Task<> UserProfilePageState::refresh()
{
    co_await loadUserInfo();
    if (loadFailed_ || isCurrentUser())
        co_return;
    auto block = loadBlockStatus();
    auto groups = loadCommonGroups();
    auto chat = findPrivateChat();
    co_await block;
    co_await groups;
    co_await chat;
}

Task<> UserProfilePageState::loadUserInfo()
{
    const auto response =
        co_await apiClientProvider().get(ApiPath("user") / argument("userId"), {.fresh = true});
    const auto record = response.read(&ProfileRecord::fromJson, "a profile");
    if (!record.isSuccess()) {
        isLoading_ = false;
        loadFailed_ = true;
        update();
        co_return;
    }
    const auto& loaded = *record.data;
    const auto& contacts = contactListProvider().contacts();
    // The ids as they were before this load, and so also the fresh profile id.
    const auto contact = std::ranges::find_if(contacts, [&](const ContactItem& item) {
        return isTarget(item) || (!loaded.id.isEmpty() && item.stableKey() == loaded.id);
    });
    if (!loaded.id.isEmpty())
        userPresenceProvider().track(loaded.id, loaded.isOnline, loaded.lastSeen);

    record_ = loaded;
    isContact_ = contact != contacts.end();
    remark_ = isContact_ ? nonEmpty(contact->remark) : std::nullopt;
    isLoading_ = false;
    loadFailed_ = false;
    update();
}

Task<> UserProfilePageState::loadBlockStatus()
{
    const auto blocked = co_await blockListProvider().check(targetId());
    if (blocked.data) {
        isBlocked_ = *blocked.data;
        blockStatusLoaded_ = true;
    } else if (blocked.code == clientFailureCode) {
        // A refusal or an answer without a status leaves it unknown quietly; no answer at all is worth a
        // line.
        logLine("UserProfile") << "Load block status error:" << blocked.message;
    }
    blockStatusLoading_ = false;
    update();
}

Task<> UserProfilePageState::loadCommonGroups()
{
    const auto response =
        co_await apiClientProvider().get(ApiPath("user") / targetId() / "common-groups", {.fresh = true});
    if (response.isSuccess() && response.hasData()) {
        guarded("UserProfile", "Common groups", [&] {
            const auto groups = response.data["groups"];
            commonGroups_ = groups.isArray() ? groups.list(&Json::object) : QList<QJsonObject>();
        });
    }
    loadingGroups_ = false;
    update();
}

bool UserProfilePageState::adoptListedChat()
{
    for (const auto& chat : chatListProvider().allChats()) {
        if (chat->type != ChatType::privateChat || chat->isSelf)
            continue;
        if (matchesTarget(chat->peerUserId) || matchesTarget(chat->peerUuid)) {
            privateChatId_ = chat->id;
            isMuted_ = chat->isMuted;
            muteKnown_ = true;
            update();
            return true;
        }
    }
    return false;
}

Task<> UserProfilePageState::findPrivateChat()
{
    if (adoptListedChat()) {
        co_await loadMediaCounts();
        co_return;
    }
    if (const auto chatId = argument("chatId"); !chatId.isEmpty()) {
        const auto response = co_await chatServiceProvider().getChat(chatId);
        // The inbox has no row for it, so its muted state stays unknown and the switch hidden.
        if (response.isSuccess() && response.data && response.data->type == ChatType::privateChat &&
            matchesTarget(response.data->targetUserId)) {
            privateChatId_ = response.data->uuid.isEmpty() ? chatId : response.data->uuid;
            update();
            co_await loadMediaCounts();
        }
    }
}

Task<> UserProfilePageState::loadMediaCounts()
{
    const auto response = co_await chatMediaServiceProvider().getChatMediaCounts(privateChatId_);
    if (response.isSuccess() && response.data) {
        mediaCounts_ = *response.data;
        update();
    }
}

void UserProfilePageState::retry()
{
    if (isLoading_)
        return;
    isLoading_ = true;
    blockStatusLoading_ = true;
    update();
    refresh();
}

// Live updates.

void UserProfilePageState::followContacts()
{
    connect(&contactListProvider(), &ContactListNotifier::changed, this, [this] {
        const auto& contacts = contactListProvider().contacts();
        const bool isContact =
            std::ranges::any_of(contacts, [&](const ContactItem& item) { return isTarget(item); });
        if (isContact != isContact_) {
            isContact_ = isContact;
            if (!isContact)
                remark_.reset();
            update();
        }
        auto entry =
            std::ranges::find_if(contacts, [&](const ContactItem& item) { return matchesTarget(item.id); });
        if (entry == contacts.end())
            entry = std::ranges::find_if(contacts,
                                         [&](const ContactItem& item) { return matchesTarget(item.uuid); });
        if (entry == contacts.end())
            return;
        const auto remark = nonEmpty(entry->remark);
        auto nickname = nonEmpty(entry->nickname);
        if (!nickname)
            nickname = record_.nickname;
        if (!nickname && entry->remark.trimmed().isEmpty())
            nickname = nonEmpty(entry->name);
        const auto candidate = std::tuple(nickname, nonEmpty(entry->avatar), nonEmpty(entry->nicknameColor),
                                          nonEmpty(entry->premiumType), nonEmpty(entry->emojiAvatar), remark);
        if (candidate == std::tuple(record_.nickname, record_.avatar, record_.nicknameColor,
                                    record_.premiumType, record_.emojiAvatar, remark_))
            return;
        std::tie(record_.nickname, record_.avatar, record_.nicknameColor, record_.premiumType,
                 record_.emojiAvatar, remark_) = candidate;
        update();
    });
}

void UserProfilePageState::applyProfileEvent(const Json& frame)
{
    const auto userId = frame["user_id"].text();
    if (userId.isEmpty() || (userId != argument("userId") && userId != record_.id))
        return;
    const auto text = [&](const char* key) -> std::optional<QString> {
        const auto value = frame[key];
        return value.isNull() ? std::nullopt : std::optional(value.text());
    };
    const auto nickname = frame["nickname"].isNull() ? text("name") : text("nickname");
    if (nickname && !nickname->isEmpty())
        record_.nickname = nickname;
    const std::pair<const char*, std::optional<QString> ProfileRecord::*> fields[] = {
        {"username", &ProfileRecord::username},
        {"bio", &ProfileRecord::bio},
        {"nickname_color", &ProfileRecord::nicknameColor},
        {"premium_type", &ProfileRecord::premiumType},
        {"emoji_avatar", &ProfileRecord::emojiAvatar},
    };
    for (const auto& [key, field] : fields)
        if (const auto value = text(key))
            record_.*field = value;
    if (const auto shortId = text("short_id"))
        record_.shortId = *shortId;
    if (const auto avatar = text("avatar"))
        record_.avatar = avatar->isEmpty() ? std::nullopt : std::optional(ApiConfig::getMediaUrl(*avatar));
    update();
}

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

Task<> UserProfilePageState::editRemarkTask()
{
    const auto text = co_await showConversationTextEditor({.title = localized("edit_remark"),
                                                           .hint = localized("remark_hint"),
                                                           .initialValue = remark(),
                                                           .confirmLabel = localized("save"),
                                                           .maxLength = remarkLimit});
    if (!text)
        co_return;
    const auto id = targetId();
    if (!co_await contactListProvider().updateRemark(id, *text)) {
        AppSnackBar::error(localized("remark_save_failed"));
        co_return;
    }
    remark_ = nonEmpty(*text);
    const auto fallback = firstNonBlank({publicIdentityValue(record_.nickname.value_or(QString())),
                                         publicIdentityValue(argument("name")), userWord()});
    auto& inbox = chatListProvider();
    inbox.updatePrivateChatDisplayName(publicDisplayName(*text, fallback), id);
    if (id != argument("userId"))
        inbox.updatePrivateChatDisplayName(publicDisplayName(*text, fallback), argument("userId"));
    update();
    AppSnackBar::success(localized("remark_saved"));
    co_await inbox.loader().silentRefresh(true);
}

Task<> UserProfilePageState::startChatTask()
{
    if (requiresContact() || !sourceAllowsProfile() || busy_)
        co_return;
    auto& selection = desktopSelectionProvider();
    if (embedded() && hasPrivateChat() && selection.chat().conversationId == privateChatId_) {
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
    if (isBlocked_) {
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
    if (busy_ || !sourceAllowsProfile() || (!isContact_ && isBlocked_))
        co_return;
    const auto id = targetId();
    if (isContact_) {
        const bool confirmed =
            co_await confirm({.title = localized("remove_contact_title"),
                              .message = withName(localized("remove_contact_confirm"), displayName()),
                              .confirmLabel = localized("remove"),
                              .destructive = true});
        if (!confirmed)
            co_return;
        if (co_await contactListProvider().removeContact(id)) {
            isContact_ = false;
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
    if (!isContact_ && !isBlocked_)
        actions.append({"contact", localized("add_contact")});
    if (isContact_ && hasPrivateChat())
        actions.append({"chat", localized("profile_chat_settings")});
    if (isContact_)
        actions.append({"remark", localized("edit_remark")});
    actions.append({"share", localized("share_contact")});
    if (hasPrivateChat())
        actions.append({"search", localized("search_messages")});
    actions.append({"report", localized("report")});
    if (hasPrivateChat())
        actions.append({"clear", localized("clear_chat_history"), {}, true});
    if (blockStatusLoaded_)
        actions.append({"block", localized(isBlocked_ ? "unblock_user" : "block_user"), {}, !isBlocked_});
    else if (!blockStatusLoading_)
        actions.append({"retry", pickText("黑名单状态未知，点此重试", "黑名單狀態未知，點此重試",
                                          "Block status unavailable. Retry")});
    if (isContact_)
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
        editRemarkTask();
    else if (key == "share")
        shareContactTask();
    else if (key == "search")
        searchMessages();
    else if (key == "report")
        push(router().pageFor(makeAddress({"report", "user", targetId()}, {{"name", displayName()}})));
    else if (key == "clear")
        showClearChatDialog();
    else if (key == "block")
        toggleBlockTask();
    else if (key == "retry")
        retry();
}

Task<> UserProfilePageState::toggleMuteTask()
{
    if (!hasPrivateChat() || !muteKnown_ || busy_)
        co_return;
    busy_ = true;
    update();
    const auto chatId = privateChatId_;
    const auto response = co_await chatServiceProvider().toggleMuteChat(chatId);
    busy_ = false;
    if (response.isSuccess()) {
        isMuted_ = response.data.value_or(!isMuted_);
        const bool muted = isMuted_;
        chatListProvider().rows().update(chatId, [muted](ChatItem& chat) { chat.isMuted = muted; });
        AppSnackBar::show(
            {.text = muted ? localized("muted") : pickText("已取消静音", "已取消靜音", "Unmuted"),
             .duration = 1s});
    } else {
        const auto reason =
            localizeServerMessage(response.message, {"设置失败", "設定失敗", "Update failed"});
        AppSnackBar::plain(pickText("设置失败: ", "設定失敗：", "Failed to update: ") + reason);
    }
    update();
}

Task<> UserProfilePageState::toggleBlockTask()
{
    const auto id = targetId();
    auto& blocks = blockListProvider();
    if (isBlocked_) {
        const auto name = thisUserName(record_.nickname.value_or(argument("name")));
        if (!co_await confirm({.title = localized("unblock_title"),
                               .message = withName(localized("unblock_confirm"), name),
                               .confirmLabel = localized("unblock_title")}))
            co_return;
        const auto response = co_await blocks.unblock(id);
        if (response.isSuccess()) {
            isBlocked_ = false;
            AppSnackBar::plain(localized("unblock_success"));
        } else {
            AppSnackBar::plain(
                localizeServerMessage(response.message, {"操作失败，请重试", "操作失敗，請重試",
                                                         "Operation failed. Please try again."}));
        }
        update();
        co_return;
    }
    const auto choice =
        co_await socialChoices({.title = withName(localized("block_user_title"), displayName()),
                                .message = localized("block_user_message"),
                                .actions = {{"block", localized("block_user"), {}, true}}});
    if (choice != "block")
        co_return;
    const auto response = co_await blocks.block(id);
    if (response.isSuccess()) {
        isBlocked_ = true;
        AppSnackBar::plain(localized("block_success"));
    } else {
        AppSnackBar::plain(
            localizeServerMessage(response.message, {"加入黑名单失败，请重试", "加入黑名單失敗，請重試",
                                                     "Block failed. Please try again."}));
    }
    update();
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
    if (!hasPrivateChat())
        co_return;
    const auto chatId = privateChatId_;
    auto& chats = chatServiceProvider();
    const auto response =
        co_await (forBoth ? chats.clearChatHistoryForBoth(chatId) : chats.clearChatHistory(chatId));
    if (!response.isSuccess()) {
        AppSnackBar::plain(localizeServerMessage(response.message, {"清空失败", "清空失敗", "Clear failed"}));
        co_return;
    }
    // The stored rows go too, whether or not the conversation is open, so that neither a later opening, an
    // offline start nor the search brings them back.
    try {
        co_await timelinesProvider().of(chatId).clear();
    } catch (const std::exception& error) {
        logLine("UserProfile") << "Clear history error:" << error.what();
        AppSnackBar::plain(
            pickText("清空失败，请重试", "清空失敗，請重試", "Clear failed, please try again"));
        co_return;
    }
    AppSnackBar::plain(localized(forBoth ? "chat_history_cleared_for_both" : "chat_history_cleared"));
    co_await chatListProvider().loader().loadFromServer(true);
}

Task<> UserProfilePageState::editMyProfileTask()
{
    if (!isCurrentUser())
        co_return;
    co_await push(router().pageFor("/settings/profile"));
    co_await loadUserInfo();
}

// Sharing.

Task<> UserProfilePageState::shareContactTask()
{
    const auto name = firstNonBlank(
        {publicIdentityValue(record_.nickname.value_or(QString())), publicUsername(), userWord()});
    const auto text = contactShareText(name, contactCloudId(), publicUsername(), bio());
    QStringList subtitle;
    if (!cloudIdLine().isEmpty())
        subtitle << localized("public_id_label") + " " + contactCloudId();
    if (!publicUsername().isEmpty())
        subtitle << "@" + publicUsername();
    const auto choice =
        co_await socialChoices({.title = localized("share_contact"),
                                .actions = {{"copy", localized("copy_contact_info"), "content_copy"},
                                            {"send", localized("send_contact_card_to_friend"), "send"}},
                                .header = "Jorvex.Profile/ContactSharePreview",
                                .headerArguments = {{"name", name},
                                                    {"avatar", avatar()},
                                                    {"seed", argument("userId")},
                                                    {"subtitle", subtitle.join(" · ")}}});
    if (choice == "send") {
        const auto picked = co_await push(
            Page{.view = "Jorvex.Profile/FriendSelectorSheet", .presentation = Page::Presentation::sheet});
        const auto chosen = picked.toMap();
        if (!chosen.value("key").toString().isEmpty())
            co_await sendContactCard(chosen.value("key").toString(), chosen.value("name").toString(),
                                     chosen.value("avatar").toString());
    } else if (!choice.isEmpty()) {
        QGuiApplication::clipboard()->setText(text);
        AppSnackBar::plain(localized("contact_info_copied"));
    }
}

Task<bool> UserProfilePageState::sendContactCard(QString friendKey, QString friendName, QString friendAvatar)
{
    const auto name = firstNonBlank(
        {publicIdentityValue(record_.nickname.value_or(QString())), publicUsername(), userWord()});
    // The card carries what the person shows everyone, never this user's remark for them.
    const ContactCardInfo card{.userId = targetId(),
                               .nickname = name,
                               .username = publicUsername(),
                               .avatar = record_.avatar.value_or(argument("avatar")),
                               .bio = record_.bio.value_or(QString()),
                               .nicknameColor = nicknameColor(),
                               .emojiAvatar = emojiAvatar(),
                               .premiumType = premiumType()};
    const auto chat =
        co_await chatListProvider().joining().openPrivateChat(friendAvatar, friendKey, friendName);
    if (!chat.data) {
        AppSnackBar::error(localizeServerMessage(
            chat.message, {"创建会话失败", "建立會話失敗", localized("create_chat_failed")}));
        co_return false;
    }
    // Through the outbox, so that it is sealed like any message when the chat is encrypted.
    if (!co_await outboxProvider().sendIdentityCard((*chat.data)->id, card)) {
        AppSnackBar::error(pickText("发送失败", "發送失敗", localized("failed")));
        co_return false;
    }
    AppSnackBar::success(
        withName(localized("send_contact_success"), displayName()).replace("{friend}", friendName));
    co_return true;
}

// The views reached from the page.

void UserProfilePageState::showMediaList(const QString& kind)
{
    if (!hasPrivateChat()) {
        AppSnackBar::plain(localized("no_chat_history"));
        return;
    }
    const QHash<QString, QString> titles{{"media", "photos_and_videos"},
                                         {"link", "shared_links"},
                                         {"file", "files"},
                                         {"voice", "voice_messages"}};
    push({"Jorvex.Profile/MediaListPage",
          {{"chatId", privateChatId_},
           {"titleKey", titles.value(kind, "photos_and_videos")},
           {"kind", kind}}});
}

Task<> UserProfilePageState::searchMessages()
{
    co_await push(router().pageFor(
        makeAddress({"chat", privateChatId_, "search"}, {{"name", displayName()}, {"opens", "chat"}})));
}

void UserProfilePageState::showCommonGroups()
{
    if (loadingGroups_)
        return;
    if (commonGroups_.isEmpty()) {
        AppSnackBar::plain(localized("no_common_groups"));
        return;
    }
    QVariantList groups;
    for (const auto& group : commonGroups_) {
        const auto name = group["name"].toVariant().toString().trimmed();
        groups.append(QVariantMap{{"id", group["id"].toVariant().toString()},
                                  {"name", name.isEmpty() ? localized("chat_kind_group") : name},
                                  {"avatar", ApiConfig::getMediaUrl(group["avatar"].toString())},
                                  {"members", commonGroupMembers(group["member_count"].toInteger())},
                                  {"isChannel", group["type"].toVariant().toString() == "3"}});
    }
    push({"Jorvex.Profile/CommonGroupsPage", {{"groups", groups}, {"name", displayName()}}});
}

void UserProfilePageState::showAvatar()
{
    router().show(popupPage("Jorvex.Profile/AvatarFullScreen",
                            {{"name", displayName()}, {"avatar", avatar()}, {"seed", argument("userId")}}));
}

} // namespace jorvex
