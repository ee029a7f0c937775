/*
 * Turns a message into the row that a preview draws. previewMessageOf sets the fields that do not
 * depend on the kind of message, then takes one branch for the text; the order of the branches
 * decides which wins when a message fits several. The helpers supply the animation, the sender's
 * colour and the wording of system lines.
 */
#include "features/chat/inbox/preview/PreviewMessage.h"

#include "core/constants/EmojiAnimations.h"
#include "core/i18n/AppLanguage.h"
#include "core/i18n/AppLocalizations.h"
#include "domain/chat/list/ChatPreview.h"
#include "domain/chat/models/SystemMessageText.h"

namespace jorvex {
namespace {

constexpr int longestText = 2000;

// Surrounding spaces are ignored, but the rest must match a key as a whole: "🔥 " finds its file,
// while "🔥🔥" gives an empty path.
QString animationOf(const QString& emoji)
{
    static const QHash<QString, QString> files{
        {"👋", "waving_hand"}, {"😀", "grinning_face"}, {"😍", "heart_eyes"}, {"🎉", "party"},
        {"👍", "thumbs_up"},   {"❤️", "heart"},          {"🔥", "fire"},       {"😂", "joy"},
        {"🤔", "thinking"},    {"😢", "sad"},           {"🙏", "pray"},       {"💪", "muscle"}};
    const auto file = files.value(emoji.trimmed());
    return file.isEmpty() ? file : EmojiAnimations::getPath(file + ".json");
}

QColor senderColorOf(const QString& name)
{
    constexpr std::array<QRgb, 8> palette{0xE17076, 0x7BC862, 0x65AADD, 0xEE7AE9,
                                          0xFAA05A, 0x6EC9CB, 0xE9B44C, 0x9B59B6};
    // A checksum depends on the name alone, so a sender keeps the same colour in each run.
    return palette.at(qChecksum(name.toUtf8()) % palette.size());
}

QString systemLine(const QString& text, const QString& account)
{
    const auto line = resolveSystemMessageText(text, account);
    // A line that still begins with a brace is raw data rather than wording, so the line for an
    // empty text replaces it.
    return line.trimmed().startsWith('{') ? resolveSystemMessageText({}) : line;
}

} // namespace

PreviewMessage previewMessageOf(const Message& message, const QString& account)
{
    PreviewMessage row{.id = message.msgId,
                       .mine = message.senderId == account,
                       .time = message.createdAt.toLocalTime().toString("HH:mm"),
                       .senderName = message.senderName,
                       .senderColor = senderColorOf(message.senderName)};
    const auto text = message.content.text.value_or(QString());
    // Revoked and burn-after-read are tested first, so that a sticker or a system message of that
    // kind cannot reach the branches that copy its content.
    if (message.isRevoked) {
        row.isSystem = true;
        row.text = row.mine ? localized("you_revoked_message") : localized("someone_revoked_message");
    } else if (message.burnAfterRead) {
        row.text = burnAfterReadPreviewText();
    } else if (message.type == WireType::system) {
        row.isSystem = true;
        row.text = systemLine(text, account);
    } else if (message.type == stickerWireType || !animationOf(text).isEmpty()) {
        row.isBigEmoji = true;
        row.text = message.content.emojiName.value_or(text).trimmed();
        // Looked up again, since the emoji's name may differ from the text tested above. A sticker
        // outside the table gets no animation.
        row.animation = animationOf(row.text);
    } else {
        // A call or a payment keeps a record in its text, which reads as the inbox's summary of it.
        row.text = text.isEmpty()                ? localized("media_message")
                   : isEncryptable(message.type) ? text
                                                 : previewForMessage(message, account).text;
    }
    row.text.truncate(longestText);
    return row;
}

} // namespace jorvex
