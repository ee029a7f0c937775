#include "domain/chat/messages/outgoing/Outbox.h"

#include "core/i18n/AppLanguage.h"
#include "core/i18n/AppLocalizations.h"
#include "core/network/ApiClient.h"
#include "core/network/ServerMessages.h"
#include "core/services/api/MessageService.h"
#include "core/services/media/images/ImageDecoding.h"
#include "core/services/outbox/OfflineMessageQueue.h"
#include "core/utils/DownloadPolicy.h"
#include "core/utils/Log.h"
#include "core/utils/Text.h"
#include "domain/chat/models/ChatCountdown.h"

#include <QScopeGuard>

namespace jorvex {
namespace {

using Outcome = SendResult::Outcome;

const char* logComponent(const MessageItem& row)
{
    switch (row.type) {
    case MessageItemType::image:
    case MessageItemType::gif:
        return "Image";
    case MessageItemType::video:
        return "Video";
    case MessageItemType::file:
        return "File";
    case MessageItemType::voice:
        return "Voice";
    case MessageItemType::location:
        return "Location";
    default:
        return "Message";
    }
}

bool isPending(const Timeline& timeline, const QString& id)
{
    const auto* row = timeline.find(id);
    return row && row->status == MessageStatus::sending && !row->isDeleted;
}

/// How a send ended whose row stopped being pending: the server's echo confirmed it, or it was deleted.
SendResult outcomeOfSettled(const Timeline& timeline, const QString& id)
{
    const auto* row = timeline.find(id);
    return {row && !row->isUnsent() ? Outcome::sent : Outcome::failed};
}

bool isBlockedFile(const MessageItem& row)
{
    return row.type == MessageItemType::file &&
           (isBlockedExecutableDownload({row.fileName}) || isBlockedExecutableDownload({row.mediaUrl}));
}

OutgoingMessage outgoingMessage(const MessageItem& row, const MessageBody& body)
{
    return {.chatId = row.chatId,
            .content = body.content,
            .type = body.type,
            .msgId = row.id,
            .replyTo = wireQuote(row.replyTo),
            .mentions = row.mentions.isEmpty() ? std::nullopt : std::optional(row.mentions),
            .burnAfterRead = row.burnAfterRead,
            .burnAfterSeconds = row.burnAfterSeconds};
}

void logRejection(const MessageItem& row, const ApiFailure& failure)
{
    logLine(logComponent(row))
        << QStringLiteral("sendMessage failed: code=%1 message=%2").arg(failure.code).arg(failure.message);
}

SendResult textRefusal(const QString& reason)
{
    return {Outcome::refused, localizeServerMessage(reason, {.en = "Send failed, please try again later"})};
}

/// Whether the server refused a message because the one it is for has blocked the sender: nothing in the
/// text is at fault, and nothing that the sender changes in it would get it through.
bool refusesTheSender(const QString& reason)
{
    return reason == QStringLiteral("对方已将你加入黑名单，无法发送消息");
}

} // namespace

const Provider<Outbox> outboxProvider{Lifetime::account, [] {
                                          return std::make_unique<Outbox>(
                                              timelinesProvider(), apiClientProvider(),
                                              messageServiceProvider(), offlineMessageQueueProvider());
                                      }};

Outbox::Outbox(Timelines& timelines, ApiClient& api, MessageService& messages, OfflineMessageQueue& queue)
    : timelines_(timelines), messages_(messages), queue_(queue), uploader_(api)
{
    connect(&queue_, &OfflineMessageQueue::messageSent, this,
            [this](const OfflineMessage& message, qint64 seq) {
                timelines_.of(message.chatId).confirm(message.id, message.id, seq);
            });
    const auto markFailed = [this](const OfflineMessage& message) {
        timelines_.of(message.chatId).amend(message.id, sendFailure());
    };
    connect(&queue_, &OfflineMessageQueue::messageFailed, this, markFailed);
    connect(&queue_, &OfflineMessageQueue::messageStalled, this, markFailed);
    resumeCutOffSends();
}

void Outbox::address(MessageItem& row, const QString& chatId)
{
    // Rows made within one millisecond still sort in the order in which they were made.
    const auto now = Clock::now();
    const bool collides = lastStagedAt_.isValid() && now <= lastStagedAt_ && now.secsTo(lastStagedAt_) == 0;
    lastStagedAt_ = collides ? lastStagedAt_.addMSecs(1) : now;

    row.key = row.id = newUuid();
    row.chatId = chatId;
    row.senderId = timelines_.userId();
    row.senderName = localized("me");
    row.isOutgoing = true;
    row.status = MessageStatus::sending;
    row.createdAt = lastStagedAt_;
}

Task<SendResult> Outbox::send(const QString& chatId, Draft draft)
{
    auto& row = draft.row;
    if (isBlockedFile(row)) {
        logLine("File") << "Blocked Android application package";
        return readyTask(SendResult{Outcome::refused});
    }
    address(row, chatId);
    const bool isText = row.type == MessageItemType::text;
    if (isText && ChatCountdown::tryParse(row.content))
        return sendCountdown(row);

    auto& timeline = timelines_.of(chatId);
    timeline.stage(row);
    // While a message of the conversation is on its way, a text waits for it: should it fail, it is queued,
    // and this one must go behind it.
    if (isText && posts_[chatId].isIdle()) {
        if (auto queued = enqueueIfDue(row))
            return readyTask(*queued);
    }
    return deliver(&timeline, draft, Attempt::first);
}

Task<SendResult> Outbox::sendPasted(QString chatId, QByteArray bytes, QString extension, ImageOptions options)
{
    options.size = (co_await readChatImageBytesSize(bytes)).value_or(QSize());
    co_return co_await send(chatId, Draft::imageBytes(bytes, extension, options));
}

Task<SendResult> Outbox::resend(const QString& chatId, const QString& messageId)
{
    auto& timeline = timelines_.of(chatId);
    const auto* failed = timeline.find(messageId);
    if (!failed || failed->status != MessageStatus::failed || !failed->isOutgoing || isBlockedFile(*failed))
        return readyTask(SendResult{Outcome::refused});

    const Draft draft{*failed};
    timeline.update(draft.row.id, [](MessageItem& row) { row.setStatus(MessageStatus::sending); });
    if (queue_.contains(messageId)) {
        // The queue still has it, maybe behind others of the conversation, which must go first.
        queue_.flush();
        return readyTask(SendResult{Outcome::queued});
    }
    return deliver(&timeline, draft, Attempt::again);
}

Task<SendResult> Outbox::deliver(Timeline* timeline, Draft draft, Attempt attempt)
{
    const auto& row = draft.row;
    auto body = draft.body ? draft.body : bodyOf(row);
    if (!body)
        body = co_await upload(timeline, draft);
    if (!body)
        co_return outcomeOfSettled(*timeline, row.id);

    const auto turn = co_await posts_[row.chatId].enter();
    if (!isPending(*timeline, row.id))
        co_return outcomeOfSettled(*timeline, row.id);
    // The network may have gone while this text waited for its turn, or a text written before it failed
    // meanwhile and is queued.
    if (attempt == Attempt::first && row.type == MessageItemType::text) {
        if (auto queued = enqueueIfDue(row))
            co_return *queued;
    }
    const auto response = co_await messages_.sendMessage(outgoingMessage(row, *body));
    if (response.isSuccess() && response.data) {
        const auto& message = *response.data;
        timeline->confirm(row.id, message.msgId.isEmpty() ? row.id : message.msgId, message.seq,
                          message.createdAt);
        co_return {Outcome::sent};
    }
    if (!isPending(*timeline, row.id))
        co_return outcomeOfSettled(*timeline, row.id);
    co_return handleRejection(*timeline, row, response.failure(), attempt);
}

Task<std::optional<MessageBody>> Outbox::upload(Timeline* timeline, Draft draft)
{
    const auto& row = draft.row;
    const auto report = [timeline = QPointer(timeline), id = row.id](const RowEdit& edit) {
        if (timeline && isPending(*timeline, id))
            timeline->update(id, edit);
    };

    // The transfer stops when its row goes, and when this coroutine does because the account has closed.
    const CancelToken cancel;
    const auto stop = [cancel] { cancel.cancel(); };
    const auto stopAtEnd = qScopeGuard(stop);
    const QObject transfer;
    connect(timeline, &Timeline::cleared, &transfer, stop);
    connect(timeline, &Timeline::removed, &transfer, [stop, id = row.id](const QString& removedId) {
        if (removedId == id)
            stop();
    });

    try {
        const auto body = co_await uploader_.upload({row, draft.skipCompress, cancel, report});
        // From here on the row names the server's copy, so a resend does not upload again.
        report([&](MessageItem& shown) { applyBody(shown, body); });
        co_return body;
    } catch (const std::exception& error) {
        const bool isRefusal = dynamic_cast<const AttachmentUploader::Refusal*>(&error);
        logLine(logComponent(row)) << (isRefusal ? "Upload failed:" : "Send error:") << error.what();
        report(sendFailure(row.type == MessageItemType::video ? videoFailureText(error) : QString()));
    }
    co_return std::nullopt;
}

SendResult Outbox::handleRejection(Timeline& timeline, const MessageItem& row, const ApiFailure& failure,
                                   Attempt attempt)
{
    logRejection(row, failure);
    const bool isRefusal = failure.code > 0;
    const bool isNewText = row.type == MessageItemType::text && attempt == Attempt::first;
    const bool isLocation = row.type == MessageItemType::location;

    if (isRefusal && isNewText && refusesTheSender(failure.message)) {
        timeline.update(row.id, sendFailure());
        auto refusal = textRefusal(failure.message);
        refusal.keptAsFailed = true;
        return refusal;
    }
    if (isRefusal && (isNewText || isLocation)) {
        timeline.discard(row.id);
        if (isNewText)
            return textRefusal(failure.message);
        return {
            Outcome::refused,
            localizeServerMessage(failure.message, {"发送位置失败，请稍后再试", "發送位置失敗，請稍後再試",
                                                    "Failed to send location, please try again later"})};
    }

    if (isNewText) {
        // Queued before it shows failed, so that its record is stored as still on its way.
        const auto queued = enqueue(row);
        timeline.update(row.id, sendFailure());
        return queued;
    }
    const auto videoFailure = row.type == MessageItemType::video
                                  ? localizeServerMessage(failure.message, {.en = "Video send failed."})
                                  : QString();
    timeline.update(row.id, sendFailure(videoFailure));
    if (isLocation) {
        return {Outcome::failed, pickText("发送位置失败，请检查网络后重试", "發送位置失敗，請檢查網路後重試",
                                          "Failed to send location. Check your network and try again")};
    }
    return {isRefusal ? Outcome::refused : Outcome::failed};
}

std::optional<SendResult> Outbox::enqueueIfDue(const MessageItem& row)
{
    if (!queue_.isOnline()) {
        logLine("Message") << "Offline, queued text message:" << row.id;
        return enqueue(row);
    }
    if (queue_.holdsChat(row.chatId)) {
        logLine("Message") << "Queued behind the texts that wait:" << row.id;
        return enqueue(row);
    }
    return std::nullopt;
}

SendResult Outbox::enqueue(const MessageItem& row)
{
    OfflineMessage message{.id = row.id,
                           .chatId = row.chatId,
                           .content = row.content,
                           .mentions = row.mentions,
                           .burnAfterRead = row.burnAfterRead,
                           .burnAfterSeconds = row.burnAfterSeconds};
    if (row.hasReply())
        message.replyTo = {row.replyTo.msgId, row.replyTo.senderName, row.replyTo.content};
    queue_.enqueue(message);
    return {Outcome::queued};
}

/// Takes up the sends that an earlier run of the account left unfinished, because its process ended or the
/// account closed while they were under way. A text goes to the offline queue under its own id, for which
/// the server keeps one message however often it is sent; anything else is marked failed, so that the user
/// can send it again from where it stopped.
Task<> Outbox::resumeCutOffSends()
{
    // Asked before any send of this run is stored, so that every row found was cut off.
    for (const auto& row : co_await timelines_.archive().sending()) {
        if (queue_.contains(row.id))
            continue;
        if (row.type == MessageItemType::text && !row.content.trimmed().isEmpty()) {
            logLine("Message") << "Resuming an unfinished send:" << row.id;
            enqueue(row);
        } else {
            timelines_.of(row.chatId).amend(row.id, sendFailure());
        }
    }
}

/// A countdown starts at the server's time, so it is neither shown before the server has it nor queued.
Task<SendResult> Outbox::sendCountdown(MessageItem row)
{
    if (!queue_.isOnline()) {
        co_return {Outcome::failed, pickText("请联网后发送倒计时", "請連線後發送倒數計時",
                                             "Connect to the internet to send a countdown.")};
    }

    auto& timeline = timelines_.of(row.chatId);
    const auto interim = timeline.watch();
    const auto turn = co_await posts_[row.chatId].enter();
    const auto response = co_await messages_.sendMessage(outgoingMessage(row, *bodyOf(row)));
    const auto& message = response.data;
    if (response.isSuccess() && message && message->chatId == row.chatId &&
        message->senderId == row.senderId && message->msgId == row.id && message->seq > 0) {
        timeline.receive(timeline.admit({*message}, *interim));
        co_return {Outcome::sent};
    }

    logRejection(row, response.failure());
    if (response.code > 0)
        co_return textRefusal(response.message);
    if (interim->arrivedIds.contains(row.id))
        co_return {Outcome::sent};
    co_return {Outcome::failed,
               pickText("未能确认倒计时已发送，请检查网络和聊天记录",
                        "未能確認倒數計時已發送，請檢查網路和聊天記錄",
                        "Countdown delivery not confirmed. Check your connection and chat.")};
}

Task<bool> Outbox::sendIdentityCard(QString chatId, ContactCardInfo card)
{
    auto& timeline = timelines_.of(chatId);
    const auto interim = timeline.watch();
    const auto turn = co_await posts_[chatId].enter();
    const auto response =
        co_await messages_.sendMessage({chatId, {.contact = card}, WireType::contact, newUuid()});
    if (!response.isSuccess() || !response.data || response.data->chatId != chatId)
        co_return false;
    timeline.receive(timeline.admit({*response.data}, *interim));
    co_return true;
}

void Outbox::addWalletRow(const QString& chatId, MessageItemType type, const QString& walletJson,
                          const QString& senderAvatar, const QString& senderName)
{
    const auto walletId = walletMessageId(walletJson);
    if (walletId.isEmpty())
        return;
    MessageItem row;
    address(row, chatId);
    row.key = row.id = (type == MessageItemType::redPacket ? "red_packet:" : "transfer:") + walletId;
    row.type = type;
    row.content = walletJson;
    row.senderName = senderName;
    row.senderAvatar = senderAvatar;
    row.status = MessageStatus::sent;
    row.isRead = true;
    timelines_.of(chatId).stage(row);
}

} // namespace jorvex
