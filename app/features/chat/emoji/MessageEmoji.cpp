/*
 * Decides which messages can give an emoji or a picture to the favourites, and adds it. A text
 * goes to the store as the emoji itself, while a picture is copied to a temporary file, checked
 * for a readable size and then imported from there. Refusals and failures come back as false,
 * which messageEmojiFeedback() turns into the words for the user.
 */
#include "features/chat/emoji/MessageEmoji.h"

#include "core/constants/EmojiAnimations.h"
#include "core/i18n/AppLanguage.h"
#include "core/services/media/images/ImageDecoding.h"
#include "core/utils/Directories.h"
#include "core/utils/Log.h"
#include "domain/emoji/EmojiStoreService.h"
#include "shared/files/DesktopMedia.h"

#include <QTemporaryDir>

namespace jorvex {
namespace {

// The folder lives in the coroutine and is deleted with its contents when it ends, so the import
// is awaited here and not handed back as a task. The parameters are values because the work
// outlasts the call.
Task<bool> addPicture(EmojiStoreService* store, MediaReference picture, std::function<bool()> isActive)
{
    const QTemporaryDir folder(appTempDirectory() + "/jorvex-emoji-XXXXXX");
    if (!folder.isValid())
        co_return false;
    const auto file = folder.filePath("image." + desktopMediaExtension(picture, false));
    try {
        co_await copyDesktopMedia(picture, file);
        // The caller is asked first, so a picture whose page has closed during the copy is not
        // even read.
        if (!isActive() || !co_await readChatImageSize(file))
            co_return false;
        co_return (co_await store->addCustomEmojiFromPath(file, isActive)).has_value();
    } catch (const std::exception& error) {
        logLine("EmojiStore") << "Could not add a picture:" << error.what();
        co_return false;
    }
}

} // namespace

bool canAddMessageEmoji(const MessageItem& message)
{
    if (message.isDeleted || message.burnAfterRead || message.burnLocked ||
        message.burnCountdownSeconds > 0 || message.isUnsent())
        return false;
    switch (message.type) {
    case MessageItemType::text:
        // The whole trimmed text is looked up, not each character, so an emoji with spaces around
        // it is found by the same key as the bare one.
        return EmojiAnimations::findByEmoji(message.content.trimmed()) != nullptr;
    case MessageItemType::image:
    case MessageItemType::gif:
    case MessageItemType::sticker: {
        const auto address = message.mediaUrl.trimmed();
        return address.startsWith("/uploads/") || address.startsWith("data:image/") || isHttpUrl(address);
    }
    default:
        return false;
    }
}

// A plain function and not a coroutine: the message is read before it returns, so the reference
// need not outlive the call.
Task<bool> addMessageEmoji(const MessageItem& message, std::function<bool()> isActive)
{
    if (!isActive() || !canAddMessageEmoji(message))
        return readyTask(false);
    auto& store = emojiStoreProvider();
    if (message.type == MessageItemType::text)
        return store.addFavoriteEmoji(message.content.trimmed(), isActive);
    // No address that qualifies has the shape of a local path.
    return addPicture(&store, MediaReference::own(message.mediaUrl), isActive);
}

QString messageEmojiFeedback(bool added)
{
    return added ? pickText("已添加到收藏表情", "已加入收藏表情", "Added to favorite emoji")
                 : pickText("添加表情失败，请重试", "加入表情失敗，請重試",
                            "Could not add emoji. Please try again.");
}

} // namespace jorvex
