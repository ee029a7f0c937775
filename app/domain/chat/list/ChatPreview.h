#pragma once

#include "core/services/api/Message.h"
#include "domain/chat/list/ChatItem.h"

// The one-line summaries of a conversation's last message, in the interface language.
namespace jorvex {

struct ChatPreview {
    QString text;
    MessageContentType kind = MessageContentType::text;
    /// The system message that the text was worded from, so that it can be worded again when the language
    /// changes; empty for every other preview.
    QString source;
};

/// A kind's bracketed label, such as "[Photo]".
QString chatPreviewLabel(MessageContentType kind);
/// A call record's outcome and duration, whatever language it was written in.
QString localizedCallPreview(const QString& text);
QString burnAfterReadPreviewText();

/// The preview of a text that the server or the store kept for a row. `account` is the user's uuid.
ChatPreview normalizeChatPreview(const QString& text, WireType type, const QString& account);
ChatPreview previewForMessage(const Message& message, const QString& account);

/// Makes the preview the row's last message, with its kind and its source.
void setPreview(ChatItem& chat, const ChatPreview& preview);
/// Words a row's system message again in the interface language; other rows stay as they are.
void rewordPreview(ChatItem& chat, const QString& account);

/// Stickers reach the inbox under this number, though this client never sends it.
inline constexpr auto stickerWireType = WireType(8);

} // namespace jorvex
