/*
 * Assembles the account's chat list from its parts, which work on one shared ChatRows, and
 * connects them. Loads and socket events change the rows, and signals of the parts are passed on
 * as signals of this object, so that views need to know only this class. The provider's factory
 * adds the links to the avatar cache and the desktop selection. The other methods edit rows
 * locally and send nothing to the server.
 */
#include "domain/chat/list/ChatListNotifier.h"

#include "core/i18n/LanguageNotifier.h"
#include "core/router/DesktopSelection.h"
#include "core/services/media/images/ImageFileCache.h"
#include "domain/chat/list/ChatPreview.h"

namespace jorvex {
namespace {

std::unique_ptr<ChatListNotifier> makeChatList()
{
    auto chats = std::make_unique<ChatListNotifier>(
        chatServiceProvider(), messageServiceProvider(), webSocketServiceProvider(), authServiceProvider(),
        chatRepositoryProvider(), alertCenterProvider(), appLifecycleProvider());
    QObject::connect(chats.get(), &ChatListNotifier::avatarsWanted,
                     [](const QStringList& urls) { avatarCacheProvider().prefetchUrls(urls); });
    QObject::connect(chats.get(), &ChatListNotifier::chatLost, &desktopSelectionProvider(),
                     &DesktopSelection::forgetChat);
    return chats;
}

} // namespace

const Provider<ChatListNotifier> chatListProvider{Lifetime::account, makeChatList};

// Members are built in the order the class declares them, not in the order written here, and later
// ones hold references to earlier ones, so rows_ has to stay declared first. Without a user the
// loader gets a default User, and passDebounce refuses to load while the uuid is empty.
ChatListNotifier::ChatListNotifier(ChatService& service, MessageService& messages, WebSocketService& socket,
                                   AuthService& auth, const ChatRepository& store, AlertCenter& alertCenter,
                                   const AppLifecycle& lifecycle)
    : alerts_(alertCenter, lifecycle, auth.userId()),
      loader_(rows_, service, messages.readReports(), store, auth.user().value_or(User())),
      messageEvents_(rows_, typing_, loader_, alerts_, messages, auth.userId()),
      chatEvents_(rows_, typing_, loader_, alerts_, auth),
      actions_(rows_, service, store),
      joining_(rows_, loader_, service, socket)
{
    // Otherwise the typing entries of a removed chat would outlive its row.
    connect(&rows_, &ChatRows::rowRemoved, &typing_, &TypingTracker::clear);
    connect(&rows_, &ChatRows::changed, this, &ChatListNotifier::chatsChanged);
    // Each list from the server renews the socket's subscriptions, which covers chats that were
    // first seen in that list.
    connect(&loader_, &ChatListLoader::listed, &socket, &WebSocketService::subscribeChats);
    // A list may have been made before the server heard that the user is reading this chat.
    connect(&loader_, &ChatListLoader::listed, this, [this] { markAsRead(alerts_.activeChatId()); });
    connect(&loader_, &ChatListLoader::stateChanged, this, &ChatListNotifier::stateChanged);
    connect(&loader_, &ChatListLoader::avatarsWanted, this, &ChatListNotifier::avatarsWanted);
    connect(&chatEvents_, &ChatListEvents::catchUpWanted, this, &ChatListNotifier::catchUpWanted);
    connect(&chatEvents_, &ChatListEvents::chatLost, this, &ChatListNotifier::chatLost);
    connect(&actions_, &ChatRowActions::chatDeleted, this, &ChatListNotifier::chatDeleted);
    // Without a user id no event handlers are registered, so socket events leave the rows alone.
    if (!auth.userId().isEmpty()) {
        messageEvents_.listen(socket);
        chatEvents_.listen(socket);
    }
    // A system message's preview follows the language, as its notice in the conversation does.
    connect(&languageProvider(), &LanguageNotifier::changed, this,
            [this, account = auth.userId()] { rewordPreviews(account); });
}

void ChatListNotifier::rewordPreviews(const QString& account)
{
    // The ids are gathered first so that no row is updated while the loop walks rows_.all(). Rows
    // without a lastMessageSource have nothing to reword and are left out.
    QStringList worded;
    for (const auto& chat : rows_.all()) {
        if (!chat->lastMessageSource.isEmpty())
            worded.append(chat->id);
    }
    for (const auto& chatId : worded)
        rows_.update(chatId, [&](ChatItem& chat) { rewordPreview(chat, account); });
}

void ChatListNotifier::updateLastMessage(const QString& chatId, const QString& text, MessageContentType type,
                                         bool burnAfterRead)
{
    rows_.moveToTop(chatId, [&](ChatItem& chat) {
        // For a burn-after-read message the row gets a fixed text, so its real words do not appear
        // in the list.
        setPreview(chat, {burnAfterRead ? burnAfterReadPreviewText() : text, type});
        chat.lastMessageTime = Clock::now();
        // Cleared together with setting isSentByMe, as the sender of the previous message would
        // otherwise stay beside the user's own text.
        chat.lastMessageSender.clear();
        chat.isSentByMe = true;
    });
}

void ChatListNotifier::markAsRead(const QString& chatId)
{
    // Changes the count in the row alone: 5 unread become 0 here, and the server is not told.
    rows_.update(chatId, [](ChatItem& chat) { chat.unreadCount = 0; });
}

void ChatListNotifier::updatePrivateChatDisplayName(const QString& displayName, const QString& userId)
{
    // "  Ann " becomes "Ann", and a name of nothing but spaces is ignored, so a row never loses
    // its name this way.
    if (const auto name = displayName.trimmed(); !name.isEmpty())
        rows_.updatePrivateChats(userId, [&](ChatItem& chat) { chat.name = name; });
}

} // namespace jorvex
