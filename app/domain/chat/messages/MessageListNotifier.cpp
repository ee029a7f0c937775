/*
 * Joins one conversation's timeline to the parts that load its history, mark it read, run its
 * countdowns and act on its messages. Sends are passed to the shared outbox together with the
 * chat's id, so they do not depend on this object's life. The timeline is borrowed: it is opened
 * on construction and closed on destruction. Signals of the timeline and the history loader are
 * forwarded, so a screen need only listen here.
 */
#include "domain/chat/messages/MessageListNotifier.h"

#include "core/services/api/ChatMediaService.h"
#include "core/services/api/MessageService.h"
#include "core/services/media/images/ImageFileCache.h"
#include "core/services/socket/WebSocketService.h"
#include "domain/chat/messages/outgoing/Outbox.h"
#include "domain/chat/messages/sync/CatchUp.h"
#include "domain/chat/messages/sync/MessageEvents.h"

namespace jorvex {

const Family<MessageListNotifier> messageListProvider{
    30s, [](const QString& chatId) {
        // Comes first, so that the account-wide event handling and the outbox are there before the
        // conversation opens its timeline.
        startMessageSync();
        return std::make_unique<MessageListNotifier>(timelinesProvider().of(chatId), outboxProvider(),
                                                     messageServiceProvider(), chatMediaServiceProvider(),
                                                     webSocketServiceProvider(), publicImageCacheProvider());
    }};

void startMessageSync()
{
    // The returned objects are not needed; asking for them is the whole purpose. This runs again
    // for each holder that is built, so it must stay harmless to repeat.
    messageEventsProvider();
    outboxProvider();
    catchUpProvider();
}

// history_ receives a reference to reads_, so reads_ must stay declared before it in the class:
// members are built in the order of their declaration, not of this list.
MessageListNotifier::MessageListNotifier(Timeline& timeline, Outbox& outbox, MessageService& messages,
                                         ChatMediaService& media, WebSocketService& socket,
                                         ImageFileCache& publicImages)
    : timeline_(timeline),
      outbox_(outbox),
      burns_(timeline),
      reads_(timeline, messages),
      history_(timeline, reads_, messages, media, socket, publicImages),
      actions_(timeline, messages)
{
    // Opened before the connections below are made, so a signal emitted during open() itself is
    // not forwarded.
    timeline_.open();
    connect(&timeline_, &Timeline::hidden, this, &MessageListNotifier::messageHidden);
    connect(&history_, &HistoryLoader::pagingChanged, this, &MessageListNotifier::pagingChanged);
}

MessageListNotifier::~MessageListNotifier()
{
    // Balances the open() of the constructor. It runs while the parts that refer to the timeline
    // still exist, because members are destroyed only after this body.
    timeline_.close();
}

void MessageListNotifier::setActive(bool active)
{
    // Must be read before setActive() overwrites it, or the change from inactive to active could
    // not be told.
    const bool wasActive = reads_.isActive();
    reads_.setActive(active);
    // Fetches what was missed only on a real change to active. A repeated setActive(true) does
    // nothing more, and a list without rows is left to the ordinary loading of history.
    if (active && !wasActive && !rows().isEmpty())
        history_.deltaSyncAfterReconnect();
}

Task<SendResult> MessageListNotifier::sendTextMessage(const QString& text, const TextOptions& options)
{
    return outbox_.send(chatId(), Draft::text(text, options));
}

Task<SendResult> MessageListNotifier::sendImageMessage(const QString& path, const ImageOptions& options)
{
    return outbox_.send(chatId(), Draft::imageFile(path, options));
}

Task<SendResult> MessageListNotifier::sendImageFromBytes(const QByteArray& bytes, const QString& extension,
                                                         const ImageOptions& options)
{
    // Raw bytes have no path to build a Draft from, so they take the outbox's own entry for pasted
    // pictures.
    return outbox_.sendPasted(chatId(), bytes, extension, options);
}

Task<SendResult> MessageListNotifier::sendImageByUrl(const QString& address, const ImageOptions& options)
{
    return outbox_.send(chatId(), Draft::hostedImage(address, options));
}

Task<SendResult> MessageListNotifier::sendFileMessage(const QString& path, const QString& name,
                                                      bool burnAfterRead)
{
    return outbox_.send(chatId(), Draft::file(path, name, burnAfterRead));
}

Task<SendResult> MessageListNotifier::sendVideoMessage(const QString& path, bool burnAfterRead)
{
    return outbox_.send(chatId(), Draft::video(path, burnAfterRead));
}

Task<SendResult> MessageListNotifier::sendVoiceMessage(const QString& path, qint64 durationMs,
                                                       bool burnAfterRead)
{
    return outbox_.send(chatId(), Draft::voice(path, durationMs, burnAfterRead));
}

Task<SendResult> MessageListNotifier::sendLocationMessage(const LocationInfo& place, bool burnAfterRead,
                                                          int burnAfterSeconds)
{
    return outbox_.send(chatId(), Draft::location(place, burnAfterRead, burnAfterSeconds));
}

Task<bool> MessageListNotifier::sendIdentityCard(const ContactCardInfo& card)
{
    return outbox_.sendIdentityCard(chatId(), card);
}

Task<SendResult> MessageListNotifier::resendMessage(const QString& messageId)
{
    return outbox_.resend(chatId(), messageId);
}

void MessageListNotifier::addRedPacketMessage(const QString& walletJson, const QString& senderAvatar,
                                              const QString& senderName)
{
    // Differs from addTransferMessage() only in the kind. The kind is given outright here, not
    // guessed from the keys of the JSON.
    outbox_.addWalletRow(chatId(), MessageItemType::redPacket, walletJson, senderAvatar, senderName);
}

void MessageListNotifier::addTransferMessage(const QString& walletJson, const QString& senderAvatar,
                                             const QString& senderName)
{
    outbox_.addWalletRow(chatId(), MessageItemType::transfer, walletJson, senderAvatar, senderName);
}

void MessageListNotifier::acceptBroadcastMedia(const Message& message)
{
    // Anything else is dropped without notice: a text, or a picture from another sender, does not
    // reach the timeline this way, while the user's own video does.
    if (message.senderId == timeline_.userId() &&
        (message.type == WireType::image || message.type == WireType::video))
        timeline_.receive(message);
}

} // namespace jorvex
