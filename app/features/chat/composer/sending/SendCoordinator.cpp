/*
 * Turns what the user sends from one conversation into outgoing messages and updates the inbox and
 * message list around them. Texts and separate captions go through post, drafts go to the
 * BatchSender, and emoji and voice go straight to the conversation's messages. Apart from batches,
 * a send is followed by announce, which writes the inbox preview and asks for the newest message.
 * Sends carry burnAfterRead_, and GIF emoji are turned away while it is on.
 */
#include "features/chat/composer/sending/SendCoordinator.h"

#include "core/i18n/AppLanguage.h"
#include "core/router/AppSnackBar.h"
#include "core/services/session/SystemSettingsService.h"
#include "core/services/sound/voice/VoiceRecordService.h"
#include "domain/chat/models/GifTimeline.h"
#include "features/chat/composer/ComposerRules.h"
#include "features/chat/composer/sending/SendErrors.h"
#include "features/chat/context/ConversationContext.h"

#include <QFileInfo>

namespace jorvex {
namespace {

QString customEmojiPreview()
{
    return pickText("[自定义表情]", "[自訂表情]", "[Custom emoji]");
}

/// A failed message keeps its file, for the next attempt.
Task<> removeOnceSent(Task<SendResult> sending, QString path)
{
    // Both parameters are held by value because sendVoice does not wait for this task and returns
    // while the recording may still be on its way.
    if ((co_await sending).outcome == SendResult::Outcome::sent)
        QFile::remove(path);
}

} // namespace

SendCoordinator::SendCoordinator(ConversationContext& context, BatchSender& batches, ChatListNotifier& inbox,
                                 SystemSettingsService& settings)
    : context_(context), batches_(batches), inbox_(inbox), settings_(settings)
{
}

bool SendCoordinator::checkQuote()
{
    if (!context_.replyTarget() || !context_.replyTarget()->burnAfterRead)
        return true;
    AppSnackBar::warning(pickText("阅后即焚消息不支持引用", "閱後即焚訊息不支援引用",
                                  "Burn-after-read messages cannot be quoted"));
    // The warning comes with the loss of the reply target, so the caller learns from false that
    // the text was not sent as an answer and can leave it with the user.
    context_.clearTarget();
    return false;
}

void SendCoordinator::sendText(const QString& text, const QStringList& mentions)
{
    TextOptions options{.mentions = mentions, .burnAfterRead = burnAfterRead_};
    if (const auto target = context_.replyTarget()) {
        // The quote is built before the target is cleared. Clearing it here keeps the next text
        // from answering the same message again.
        options.replyTo = {target->id, target->senderName, quotedContent(*target)};
        context_.clearTarget();
    }
    post(text, options);
}

void SendCoordinator::sendDrafts(const QList<PendingImage>& drafts, const QString& caption,
                                 const QStringList& mentions)
{
    // A single video captioned "Hi" posts "Hi" as a text first. A video and a picture post no
    // text, since the batch gives "Hi" to the picture.
    if (!caption.isEmpty() && std::ranges::count(drafts, DraftKind::image, &PendingImage::kind) == 0)
        post(caption, {.mentions = mentions, .burnAfterRead = burnAfterRead_});
    // The batch receives the caption in either case, but uses it only for a picture, so a caption
    // already posted as text is not repeated.
    batches_.send({context_.chatId(), drafts, caption, burnAfterRead_});
    emit context_.requests()->newestRequested();
}

Task<> SendCoordinator::edit(MessageItem message, QString text)
{
    // An unchanged text ends here without a request or a message to the user.
    if (text != message.content && !co_await context_.messages().actions().edit(message.id, text))
        AppSnackBar::error(pickText("编辑失败", "編輯失敗", "Failed to edit message"));
}

void SendCoordinator::sendCustomEmoji(const MediaReference& picture)
{
    if (picture.isRemote())
        sendHostedEmoji(picture.location());
    else
        sendLocalEmoji(picture.location());
}

void SendCoordinator::sendHostedEmoji(const QString& address)
{
    // Tested before the send, so a refused GIF leaves neither a message nor an inbox preview.
    if (isGifSource(address) && !allowCountdown())
        return;
    context_.messages().sendImageByUrl(address, {.burnAfterRead = burnAfterRead_});
    announce(customEmojiPreview(), MessageContentType::photo);
}

Task<> SendCoordinator::sendLocalEmoji(QString path)
{
    if (!QFileInfo(path).isFile()) {
        co_return AppSnackBar::plain(
            pickText("自定义表情文件不存在", "自訂表情檔案不存在", "Custom emoji file was not found"));
    }
    // Awaiting sendGif inside the try lets a runtime_error from its settings request end in this
    // warning, just like one from reading the file. Pictures that are not GIFs continue below the
    // try.
    try {
        if (isGifFile(path))
            co_return co_await sendGif(path);
    } catch (const std::runtime_error&) {
        co_return AppSnackBar::warning(pickText("无法发送 GIF，请重试", "無法傳送 GIF，請重試",
                                                "Could not send the GIF. Please try again."));
    }
    context_.messages().sendImageMessage(path, {.burnAfterRead = burnAfterRead_});
    announce(customEmojiPreview(), MessageContentType::photo);
}

void SendCoordinator::sendVoice(const VoiceRecordData& recording)
{
    removeOnceSent(context_.messages().sendVoiceMessage(recording.path, recording.durationMs, burnAfterRead_),
                   recording.path);
    announce(pickText("[语音]", "[語音]", "[Voice]"), MessageContentType::voice);
}

Task<> SendCoordinator::post(QString text, TextOptions options)
{
    // The send is started and kept, the preview is written, and only then is the result awaited,
    // so the inbox does not wait for the reply.
    const auto sending = context_.messages().sendTextMessage(text, options);
    announce(text, MessageContentType::text);
    const auto result = co_await sending;
    // A refused text that was kept as a failed message stays in the conversation; otherwise
    // textRejected hands it back with its options. The inbox is refreshed in both cases, because
    // announce has already changed its preview.
    if (result.outcome == SendResult::Outcome::refused) {
        if (!result.keptAsFailed)
            emit textRejected(text, options);
        // Or the inbox would go on showing it as sent.
        inbox_.loader().silentRefresh(true);
    }
    // A notice is shown whatever the outcome was, unless it is blank.
    if (const auto error = result.notice.trimmed(); !error.isEmpty())
        co_await presentMessageSendError(this, &settings_, error);
}

Task<> SendCoordinator::sendGif(QString path)
{
    // The limit comes from awaited settings, so burnAfterRead_ is read only afterwards and counts
    // as it stands then. allowCountdown is asked only if the size passes.
    const auto limit = sizeLimit(DraftKind::image, co_await settings_.getSettings());
    if (!checkFileSize(QFileInfo(path).size(), limit, "GIF") || !allowCountdown())
        co_return;
    context_.messages().sendImageMessage(path, {.burnAfterRead = burnAfterRead_, .skipCompress = true});
    announce("[GIF]", MessageContentType::photo);
}

/// A GIF plays on the server's clock, which cannot wait for a message to be revealed.
bool SendCoordinator::allowCountdown() const
{
    // Shows the warning itself, so callers just stop when it returns false.
    if (burnAfterRead_) {
        AppSnackBar::warning(
            pickText("请先关闭阅后即焚", "請先關閉閱後即焚", "Turn off disappearing messages first"));
    }
    return !burnAfterRead_;
}

void SendCoordinator::announce(const QString& preview, MessageContentType type)
{
    inbox_.updateLastMessage(context_.chatId(), preview, type, burnAfterRead_);
    emit context_.requests()->newestRequested();
}

} // namespace jorvex
