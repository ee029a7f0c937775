/*
 * Turns a conversation's last message into one line of text in the interface language. Text kept
 * by the server or the store enters through normalizeChatPreview, a Message through
 * previewForMessage, and both mostly choose the wording by wire type in previewText. The result
 * carries the text, its kind and, for system wording, the raw source. setPreview copies all three
 * into the row, and rewordPreview later builds the text again from that source.
 */
#include "domain/chat/list/ChatPreview.h"

#include "core/i18n/AppLanguage.h"
#include "core/i18n/AppLocalizations.h"
#include "domain/chat/models/ChatCountdown.h"
#include "domain/chat/models/SystemMessageText.h"

#include <QRegularExpression>

namespace jorvex {
namespace {

// Keywords are matched against a call record written in any of the three languages; the other
// fields are the wording to show, one per interface language.
struct CallOutcome {
    QStringList keywords;
    const char* zhCN;
    const char* zhTW;
    const char* en;
};

/// The first that matches counts: "Video call declined" is declined.
const CallOutcome callOutcomes[] = {
    {{"busy", "对方忙", "對方忙"}, "对方忙", "對方忙", "Busy"},
    {{"declined", "拒绝", "拒絕"}, "已拒绝", "已拒絕", "Declined"},
    {{"cancelled", "canceled", "取消"}, "已取消", "已取消", "Cancelled"},
    {{"no answer", "missed", "无应答", "無應答", "未接"}, "未接听", "未接聽", "Missed call"},
    {{"video", "视频", "視訊"}, "视频通话", "視訊通話", "Video call"},
    {{"voice", "语音", "語音"}, "语音通话", "語音通話", "Voice call"},
};

// Types missing from the table, such as red packets, transfers and system messages, count as text,
// so previewText has to handle those by wire type before it asks for the kind.
MessageContentType contentTypeOf(WireType type)
{
    static const QMap<WireType, MessageContentType> kinds{
        {WireType::image, MessageContentType::photo},       {WireType::video, MessageContentType::video},
        {WireType::voice, MessageContentType::voice},       {WireType::file, MessageContentType::file},
        {WireType::location, MessageContentType::location}, {stickerWireType, MessageContentType::sticker},
        {WireType::contact, MessageContentType::contact},   {WireType::call, MessageContentType::call},
    };
    return kinds.value(type, MessageContentType::text);
}

QString previewText(const QString& text, WireType type, const QString& account)
{
    switch (type) {
    case WireType::call:
        return localizedCallPreview(text);
    case WireType::redPacket:
        return localized("preview_red_packet");
    case WireType::transfer:
        return localized("preview_transfer");
    case WireType::system:
        return resolveSystemMessageText(text, account);
    default:
        // A kind with a label of its own shows that label, and the message's text is ignored.
        if (contentTypeOf(type) != MessageContentType::text)
            return chatPreviewLabel(contentTypeOf(type));
        // A countdown's text is written in one grammar for every language: its row tells only the title.
        if (const auto countdown = ChatCountdown::tryParse(text))
            return pickText("[倒计时] ", "[倒數計時] ", "[Countdown] ") + countdown->title;
        return text;
    }
}

} // namespace

QString chatPreviewLabel(MessageContentType kind)
{
    switch (kind) {
    case MessageContentType::photo:
        return localized("preview_photo");
    case MessageContentType::video:
        return localized("preview_video");
    case MessageContentType::voice:
        return localized("preview_voice");
    case MessageContentType::file:
        return localized("preview_file");
    case MessageContentType::sticker:
        return localized("preview_sticker");
    case MessageContentType::location:
        return localized("preview_location");
    case MessageContentType::contact:
        return pickText("[联系人名片]", "[聯絡人名片]", "[Contact card]");
    case MessageContentType::call:
        return localized("preview_call");
    case MessageContentType::text:
        break;
    }
    // Reached for plain text, which has no label of its own; previewForMessage uses it for a
    // message without any text.
    return pickText("[消息]", "[訊息]", "[Message]");
}

// Takes the first outcome with a keyword in the text and appends the duration, if there is one. In
// English, "语音通话 03:25" matches the voice entry and becomes "Voice call 03:25".
QString localizedCallPreview(const QString& text)
{
    const auto trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return chatPreviewLabel(MessageContentType::call);

    // The hours are optional and matched greedily, so "1:02:33" is captured whole and not as
    // "1:02".
    static const QRegularExpression durationPattern(R"(\d{1,2}:\d{2}(?::\d{2})?)");
    const auto isMentioned = [&](const QString& word) { return trimmed.contains(word, Qt::CaseInsensitive); };
    for (const auto& [keywords, zhCN, zhTW, en] : callOutcomes) {
        // Without a duration the capture is empty, and trimming removes the space left after the
        // wording.
        if (std::ranges::any_of(keywords, isMentioned))
            return QString(pickText(zhCN, zhTW, en) + ' ' + durationPattern.match(trimmed).captured())
                .trimmed();
    }
    // Text that matches no outcome is shown as it came.
    return trimmed;
}

QString burnAfterReadPreviewText()
{
    return pickText("[阅后即焚消息]", "[閱後即焚訊息]", "[Burn after reading]");
}

ChatPreview normalizeChatPreview(const QString& text, WireType type, const QString& account)
{
    const auto trimmed = text.trimmed();
    // This test comes before the type, so text that looks like the server's own is worded as such
    // even under another type; the kind still follows the type.
    const bool isServers = looksLikeServerSystemPreviewText(trimmed);
    return {isServers ? resolveServerPreviewText(trimmed, account) : previewText(trimmed, type, account),
            contentTypeOf(type), isServers || type == WireType::system ? trimmed : QString()};
}

ChatPreview previewForMessage(const Message& message, const QString& account)
{
    const auto kind = contentTypeOf(message.type);
    // Returns before the content is read, so neither the text nor the source of such a message
    // reaches the row.
    if (message.burnAfterRead)
        return {burnAfterReadPreviewText(), kind};
    // For a call without text, the empty string makes localizedCallPreview return the call label;
    // the general message label would match no outcome and be shown instead. For a system message
    // it leaves the source empty.
    const bool hasOwnWording = message.type == WireType::call || message.type == WireType::system;
    const auto text =
        message.content.text.value_or(hasOwnWording ? QString() : chatPreviewLabel(MessageContentType::text));
    return {previewText(text, message.type, account), kind,
            message.type == WireType::system ? text.trimmed() : QString()};
}

void setPreview(ChatItem& chat, const ChatPreview& preview)
{
    chat.lastMessage = preview.text;
    chat.lastMessageType = preview.kind;
    chat.lastMessageSource = preview.source;
}

void rewordPreview(ChatItem& chat, const QString& account)
{
    // Replaces the text alone: the source stays in the row, ready for the next change of language.
    if (!chat.lastMessageSource.isEmpty())
        chat.lastMessage = resolveSystemMessageText(chat.lastMessageSource, account);
}

} // namespace jorvex
