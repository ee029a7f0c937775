#include "features/chat/composer/ComposerRules.h"

#include "core/i18n/AppLanguage.h"
#include "core/utils/Text.h"

namespace jorvex {
namespace {

constexpr int previewLength = 300;

} // namespace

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
        return "📎 " + firstNonBlank({message.fileName, pickText("文件", "檔案", "File")});
    case MessageItemType::location:
        return firstNonBlank({message.locationTitle, message.address, message.content});
    default:
        return message.content.left(previewLength).simplified();
    }
}

qreal textAreaHeight(qreal windowHeight, bool hasDrafts, qreal chosen)
{
    constexpr qreal lowest = 36;
    const auto highest = std::max(40.0, 0.46 * windowHeight - (hasDrafts ? 220 : 100));
    const qreal standard = windowHeight >= 560 ? 78 : 44;
    return std::round(std::clamp(chosen > 0 ? chosen : standard, lowest, highest));
}

} // namespace jorvex
