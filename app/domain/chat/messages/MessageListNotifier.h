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

/// One open conversation: its rows, newest first, and everything that a screen does with them, through the
/// parts that it opens to callers. Sends belong to the account's outbox and server events to its event
/// applier, so neither ends with this holder.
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

    /// Loading and paging the history; pagingChanged() follows it.
    HistoryLoader& history() { return history_; }
    const HistoryLoader& history() const { return history_; }
    /// What the user does to single messages.
    MessageActions& actions() { return actions_; }
    /// Received burn-after-read messages and their countdowns.
    BurnTimers& burns() { return burns_; }
    /// The stored rows; clear() wipes the conversation on this device once the server has cleared it, and
    /// isHidden() tells the media viewer to skip a revoked or deleted message.
    Timeline& timeline() { return timeline_; }
    const Timeline& timeline() const { return timeline_; }
    Outbox& outbox() { return outbox_; }

    void setActive(bool active);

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

signals:
    /// timeline().isHidden() has become true for this message.
    void messageHidden(const QString& messageId);
    /// history().hasMore() or history().isLoadingMore() has changed.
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
