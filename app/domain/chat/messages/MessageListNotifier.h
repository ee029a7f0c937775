#pragma once

#include "core/network/ApiResponse.h"
#include "core/state/Family.h"
#include "core/state/ListModel.h"
#include "domain/chat/messages/MessageItem.h"
#include "domain/chat/messages/SendOptions.h"
#include "domain/chat/messages/sync/BurnTimers.h"
#include "domain/chat/messages/sync/HistoryLoader.h"
#include "domain/chat/messages/sync/MessageActions.h"

namespace jorvex {

class Outbox;

/// One open conversation: its rows, newest first, and everything that a screen does with them. Sends belong
/// to the account's outbox and server events to its event applier, so neither ends with this holder.
class MessageListNotifier : public QObject {
    Q_OBJECT

public:
    MessageListNotifier(Timeline& timeline, Outbox& outbox, MessageService& messages, ChatMediaService& media,
                        WebSocketService& socket, ImageFileCache& publicImages);
    ~MessageListNotifier() override;

    const QString& chatId() const { return timeline_.chatId(); }
    /// Changes row by row. Its `loading` and `error` tell how the load of the newest page stands.
    ListModel<MessageItem>& model() const { return timeline_.model(); }
    const QList<MessageItem>& rows() const { return model().rows(); }
    /// The loaded row with this message id, valid until the list next changes.
    const MessageItem* find(const QString& messageId) const { return timeline_.find(messageId); }
    /// Its position, or -1.
    int indexOf(const QString& messageId) const { return timeline_.indexOf(messageId); }

    /// Marks the conversation as on screen and starts the opening load, or joins the one that runs.
    Task<> initialize() { return history_.initialize(); }
    /// Shows the newest stored rows; runs once.
    Task<> prepareForOpen() { return history_.prepareForOpen(); }
    /// Merges the server's newest page and, while the conversation is on screen, marks it read.
    Task<> loadMessages() { return history_.loadMessages(); }
    void setActive(bool active);
    bool hasMore() const { return history_.hasMore(); }
    bool isLoadingMore() const { return history_.isLoadingMore(); }
    Task<> loadMoreMessages() { return history_.loadMoreMessages(); }
    /// Pages back until the message is loaded, and tells whether it is.
    Task<bool> ensureMessageLoaded(const QString& messageId)
    {
        return history_.ensureMessageLoaded(messageId);
    }
    /// Wipes the conversation on this device, once the server has cleared it.
    Task<> clearConfirmedHistory() { return timeline_.clear(); }

    /// The pictures and videos before or after a message, without adding them to the list; nothing when
    /// there are no more. Throws std::runtime_error when they cannot be had.
    Task<std::optional<MediaPage>> mediaWindow(qint64 seq, bool newer)
    {
        return history_.mediaWindow(seq, newer);
    }
    /// Whether the media viewer must skip this message, because it was revoked or deleted.
    bool mediaHidden(const QString& messageId) const { return timeline_.isHidden(messageId); }

    // Each send shows its row at once and ends when the row is sent, queued, failed or refused.
    Task<SendResult> sendTextMessage(const QString& text, const TextOptions& options = {});
    Task<SendResult> sendImageMessage(const QString& path, const ImageOptions& options = {});
    Task<SendResult> sendImageFromBytes(const QByteArray& bytes, const QString& extension = "png",
                                        const ImageOptions& options = {});
    /// For a picture that is on the server already, such as a custom emoji.
    Task<SendResult> sendImageByUrl(const QString& address, const ImageOptions& options = {});
    Task<SendResult> sendFileMessage(const QString& path, const QString& name, bool burnAfterRead = false);
    Task<SendResult> sendVideoMessage(const QString& path, bool burnAfterRead = false);
    Task<SendResult> sendVoiceMessage(const QString& path, qint64 durationMs, bool burnAfterRead = false);
    Task<SendResult> sendLocationMessage(const LocationInfo& place, bool burnAfterRead = false,
                                         int burnAfterSeconds = 0);
    /// Shows nothing until the server has taken the card, and tells whether it has.
    Task<bool> sendIdentityCard(const ContactCardInfo& card);
    /// Sends a failed row again under the same id.
    Task<SendResult> resendMessage(const QString& messageId);

    // Show a paid wallet record until the server's message for it arrives.
    void addRedPacketMessage(const QString& walletJson, const QString& senderAvatar,
                             const QString& senderName);
    void addTransferMessage(const QString& walletJson, const QString& senderAvatar,
                            const QString& senderName);
    /// Shows a picture or video that the broadcast tool has sent into this conversation.
    void acceptBroadcastMedia(const Message& message);

    // Each tells whether the server agreed; only then does the row change.
    Task<bool> editMessage(const QString& messageId, const QString& text)
    {
        return actions_.edit(messageId, text);
    }
    Task<bool> revokeMessage(const QString& messageId) { return actions_.revoke(messageId); }
    Task<bool> addReaction(const QString& messageId, const QString& emoji, const QString& userName)
    {
        return actions_.addReaction(messageId, emoji, userName);
    }
    Task<bool> removeReaction(const QString& messageId, const QString& emoji)
    {
        return actions_.removeReaction(messageId, emoji);
    }
    /// Removes the message from this device for good, whatever the server says.
    Task<> deleteMessage(const QString& messageId, bool syncServer = false)
    {
        return actions_.remove(messageId, syncServer);
    }
    /// Unlocks a received burn-after-read message; yields the seconds of its countdown.
    std::optional<int> revealBurnMessage(const QString& messageId) { return burns_.reveal(messageId); }

    Task<bool> forwardMessage(const QString& messageId, const QString& targetChatId)
    {
        return actions_.forward(messageId, targetChatId);
    }
    /// Code 400 without a message means that this media may not be forwarded.
    Task<ApiResponse<Message>> forwardPreviewMedia(const MessageItem& item, const QString& targetChatId)
    {
        return actions_.forwardPreviewMedia(item, targetChatId);
    }

signals:
    /// A message came in while the conversation was open; never for loaded history or a row shown before.
    void messageArrived(const MessageItem& item);
    /// mediaHidden() has become true for this message.
    void messageHidden(const QString& messageId);
    void historyCleared();
    /// hasMore() or isLoadingMore() has changed.
    void pagingChanged();

private:
    Timeline& timeline_;
    Outbox& outbox_;
    BurnTimers burns_;
    ReadMarker reads_;
    HistoryLoader history_;
    MessageActions actions_;
};

/// The holder of a conversation by its id. It stays for 30 seconds after its last lease.
extern const Family<MessageListNotifier> messageListProvider;

/// Starts following the server's message events for the signed-in account, open conversations or not.
void startMessageSync();

} // namespace jorvex
