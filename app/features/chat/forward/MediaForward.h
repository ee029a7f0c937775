#pragma once

#include "core/async/Task.h"
#include "domain/chat/list/ChatItem.h"

// The steps of sending something on screen to another chat. They only ask; the caller forwards and reports.
namespace jorvex {

/// The chats other than the current one, each once, the most recently active first.
QList<ChatItem> mediaForwardDestinations(const QList<ChatItem>& chats, const QString& currentChatId);
QString mediaForwardChatName(const ChatItem& chat);

QString mediaForwardPickTitle();
/// The searchable sheet of chats. Yields nothing when it is cancelled.
Task<std::optional<ChatItem>> pickMediaForwardDestination(const QList<ChatItem>& candidates);
Task<bool> confirmMediaForward(const ChatItem& chat, bool isVideo);
Task<bool> confirmMessageForward(const ChatItem& chat, int count = 1);

enum class PreviewMediaAction { recent, choose, save, addEmoji };

struct PreviewMediaChoice {
    PreviewMediaAction action;
    /// Only for `recent`.
    std::optional<ChatItem> target;
};

/// The sheet of what can be done with a previewed picture or video. Yields nothing when it is cancelled.
Task<std::optional<PreviewMediaChoice>> showConversationMediaActions(bool mayAddEmoji, QList<ChatItem> recent,
                                                                     bool isVideo);

} // namespace jorvex
