/*
 * Sends the drafts of a batch in order, awaiting each before the next starts, and then writes one
 * preview for the whole batch to the inbox. Pictures go through sendImage, which handles both
 * files and pasted bytes, while batchPreview words the inbox line from the last draft.
 */
#include "features/chat/composer/sending/BatchSender.h"

#include "core/i18n/AppLocalizations.h"
#include "domain/chat/list/ChatListNotifier.h"
#include "domain/chat/messages/outgoing/Outbox.h"
#include "domain/chat/models/ChatCountdown.h"

namespace jorvex {
namespace {

Task<SendResult> sendImage(Outbox& outbox, const QString& chatId, const PendingImage& draft,
                           const QString& caption, bool burnAfterRead)
{
    const ImageOptions options{.caption = draft.isGif ? gifDisplayCaption(caption) : caption,
                               .burnAfterRead = burnAfterRead,
                               .size = draft.size,
                               .skipCompress = draft.isGif};
    // An empty path means the picture exists only as bytes, so its file name is needed for the
    // extension.
    return draft.path.isEmpty() ? outbox.sendPasted(chatId, draft.bytes, extensionOf(draft.fileName), options)
                                : outbox.send(chatId, Draft::imageFile(draft.path, options));
}

} // namespace

const Provider<BatchSender> batchSenderProvider{
    Lifetime::account, [] { return std::make_unique<BatchSender>(outboxProvider(), chatListProvider()); }};

// The batch is taken by value, so the drafts and caption live in the coroutine across its awaits,
// whatever the caller does with its own.
Task<> BatchSender::send(Batch batch)
{
    auto& [chatId, drafts, caption, burns] = batch;
    // The exchange empties the caption at the first picture. For a video and two pictures
    // captioned "Hi", the first picture carries "Hi" and the second carries nothing.
    for (const auto& draft : drafts) {
        if (draft.isVideo())
            co_await outbox_.send(chatId, Draft::video(draft.path, burns));
        else if (draft.isFile())
            co_await outbox_.send(chatId, Draft::file(draft.path, draft.fileName, burns));
        else
            co_await sendImage(outbox_, chatId, draft, std::exchange(caption, {}), burns);
    }
    const auto [text, type] = batchPreview(drafts);
    inbox_.updateLastMessage(chatId, text, type, burns);
}

std::pair<QString, MessageContentType> batchPreview(const QList<PendingImage>& drafts)
{
    // Requires at least one draft, as last() has nothing to return from an empty list.
    const auto& last = drafts.last();
    if (last.isFile())
        return {'[' + localized("file") + "] " + last.fileName, MessageContentType::file};
    if (last.isVideo())
        return {localized("preview_video"), MessageContentType::video};
    const auto images = std::ranges::count(drafts, DraftKind::image, &PendingImage::kind);
    // The count is shown only when every draft is a picture: three pictures give "[3 photos]", but
    // a video followed by two pictures gives the plain photo preview.
    return {images > 1 && images == drafts.size()
                ? pickText("[%1张图片]", "[%1張圖片]", "[%1 photos]").arg(images)
                : localized("preview_photo"),
            MessageContentType::photo};
}

} // namespace jorvex
