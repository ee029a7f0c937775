#include "features/chat/composer/ComposerRules.h"

#include "core/i18n/AppLanguage.h"
#include "core/i18n/AppLocalizations.h"
#include "core/utils/Text.h"
#include "domain/chat/messages/MessageBody.h"

namespace jorvex {
namespace {

constexpr int previewLength = 300;

} // namespace

QString quotedContent(const MessageItem& message)
{
    // A place read from the store has JSON for its content.
    return message.type == MessageItemType::location
               ? locationLabel({.title = message.locationTitle, .address = message.address})
               : message.content;
}

QString messagePreview(const MessageItem& message)
{
    switch (message.type) {
    case MessageItemType::image:
        return pickText("📷 图片", "📷 圖片", "📷 Photo");
    case MessageItemType::video:
        return pickText("🎬 视频", "🎬 影片", "🎬 Video");
    case MessageItemType::voice:
        return pickText("🎤 语音消息", "🎤 語音訊息", "🎤 Voice message");
    case MessageItemType::file:
        return "📎 " + firstNonBlank({message.fileName, localized("file")});
    default:
        return quotedContent(message).left(previewLength).simplified();
    }
}

qreal textAreaHeight(qreal windowHeight, bool hasDrafts, qreal chosen, TextExtent text)
{
    constexpr qreal lowest = 36;
    const auto highest = std::max(40.0, 0.46 * windowHeight - (hasDrafts ? 220 : 100));
    const qreal standard = windowHeight >= 560 ? 78 : 44;
    if (chosen > 0 || text.height <= highest || text.line <= 0)
        return std::round(std::clamp(chosen > 0 ? chosen : std::max(standard, text.height), lowest, highest));
    // The text scrolls, and follows the caret to its last line, which stands on the padding: a height of
    // whole lines on top of that shows no line cut at the top.
    const auto whole =
        std::floor((highest - text.bottomPadding) / text.line) * text.line + text.bottomPadding;
    return whole >= lowest ? whole : std::round(highest);
}

} // namespace jorvex
