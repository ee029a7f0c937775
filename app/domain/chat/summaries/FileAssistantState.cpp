/*
 * Turns the server's summary into the newest item, the unread count and the read position. The
 * preview text is built during parsing, so the raw name and text are not kept. assistantMedia()
 * picks its wording, and the item code uses the same function to recognise pictures and videos.
 */
#include "domain/chat/summaries/FileAssistantState.h"

#include "core/utils/Text.h"

namespace jorvex {
namespace {

constexpr int previewLength = 100;

QString previewOf(const QString& name, const QString& text)
{
    // Runs of whitespace shrink to one space before the cut, so line breaks do not use up the
    // preview's length.
    if (name.isEmpty())
        return firstGraphemes(text.simplified(), previewLength);
    if (assistantMedia(name) == AssistantMedia::file)
        return "[文件] " + name;
    return assistantMedia(name) == AssistantMedia::image ? "[图片]" : "[视频]";
}

} // namespace

AssistantMedia assistantMedia(const QString& name)
{
    static const QStringList images{"jpg", "jpeg", "png", "gif", "webp", "bmp", "heic", "heif"};
    static const QStringList videos{"mp4", "mov", "m4v", "webm", "avi"};
    // The last dot decides: "clip.mp4.zip" is a plain file. So is ".jpg", whose only dot stands at
    // the start.
    const auto dot = name.lastIndexOf('.');
    const auto extension = dot > 0 ? name.mid(dot + 1).toLower() : QString();
    if (images.contains(extension))
        return AssistantMedia::image;
    return videos.contains(extension) ? AssistantMedia::video : AssistantMedia::file;
}

FileAssistantLatest FileAssistantLatest::fromJson(const Json& json)
{
    return {
        .id = json["id"].required().integer(),
        .createdAt = json["created_at"].required().time(),
        .preview = previewOf(json["name"].string(), json["text"].string()),
        .mine = json["mine"].isTrue(),
    };
}

FileAssistantState FileAssistantState::fromJson(const Json& json)
{
    const auto latest = json["latest"];
    // Null means that there is no item yet. An item that is there must carry its id and time.
    return {
        .latest = latest.isNull() ? std::nullopt : std::optional(FileAssistantLatest::fromJson(latest)),
        .unreadCount = int(json["unread_count"].required().integer()),
        .readId = json["read_id"].required().integer(),
    };
}

} // namespace jorvex
