#pragma once

#include "domain/chat/messages/outgoing/AttachmentUploader.h"
#include "domain/chat/messages/outgoing/Draft.h"
#include "domain/chat/messages/timeline/Timelines.h"

namespace jorvex {

class MessageService;

/// Sends the account's messages. Every kind takes the same road: stage the row, prepare and upload what it
/// holds on this device, post it, confirm it; a resend joins that road after the first step. A send goes on
/// when its conversation is closed, stops when its row is deleted, and ends with the account.
class Outbox : public QObject {
public:
    Outbox(Timelines& timelines, ApiClient& api, MessageService& messages, OfflineMessageQueue& queue);

    Task<SendResult> send(const QString& chatId, Draft draft);
    /// Learns the picture's size first, so that its row never changes height.
    Task<SendResult> sendPasted(QString chatId, QByteArray bytes, QString extension, ImageOptions options);
    Task<SendResult> resend(const QString& chatId, const QString& messageId);
    Task<bool> sendIdentityCard(QString chatId, ContactCardInfo card);
    /// Shows the row of a payment, whose message the server writes itself.
    void addWalletRow(const QString& chatId, MessageItemType type, const QString& walletJson,
                      const QString& senderAvatar, const QString& senderName);

private:
    enum class Attempt { first, again };

    void address(MessageItem& row, const QString& chatId);
    Task<SendResult> deliver(Timeline* timeline, Draft draft, Attempt attempt);
    Task<std::optional<MessageBody>> upload(Timeline* timeline, Draft draft);
    SendResult handleRejection(Timeline& timeline, const MessageItem& row, const ApiFailure& failure,
                               Attempt attempt);
    /// Queues a new text while there is no network, or behind the texts of its conversation that wait.
    std::optional<SendResult> enqueueIfDue(const MessageItem& row);
    SendResult enqueue(const MessageItem& row);
    Task<> resumeCutOffSends();
    Task<SendResult> sendCountdown(MessageItem row);

    Timelines& timelines_;
    MessageService& messages_;
    OfflineMessageQueue& queue_;
    AttachmentUploader uploader_;
    /// Per conversation, so that messages reach the server in the order in which they were ready.
    std::map<QString, SerialQueue> posts_;
    QDateTime lastStagedAt_;
};

extern const Provider<Outbox> outboxProvider;

} // namespace jorvex
