/*
 * Tells which voice messages can be transcribed, and announces a request to show one's text
 * through a request object provided with account lifetime.
 */
#include "features/chat/attachments/VoiceText.h"

namespace jorvex {

bool canTranscribeVoice(const MessageItem& message)
{
    return message.type == MessageItemType::voice && !message.isDeleted && !message.burnAfterRead &&
           !message.burnLocked && !message.isUnsent();
}

const Provider<VoiceTextRequests> showVoiceTextProvider{Lifetime::account};

void showVoiceText(const QString& chatId, const QString& messageId)
{
    emit showVoiceTextProvider().requested(chatId, messageId);
}

} // namespace jorvex
