#pragma once

#include "core/state/Container.h"
#include "domain/chat/messages/MessageItem.h"

namespace jorvex {

bool canTranscribeVoice(const MessageItem& message);

/// Carries the wish to read a voice message from the message menu to its bubble.
class VoiceTextRequests : public QObject {
    Q_OBJECT

signals:
    void requested(const QString& chatId, const QString& messageId);
};

extern const Provider<VoiceTextRequests> showVoiceTextProvider;

void showVoiceText(const QString& chatId, const QString& messageId);

} // namespace jorvex
