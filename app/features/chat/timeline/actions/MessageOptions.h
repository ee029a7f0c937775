#pragma once

#include "core/services/api/Chat.h"
#include "domain/chat/messages/MessageItem.h"
#include "shared/views/prompts/Prompts.h"

namespace jorvex {

/// In the order of the menu.
enum class MessageAction {
    resend,
    copy,
    pin,
    transcribe,
    forward,
    favorite,
    selectMultiple,
    reply,
    saveAs,
    addEmoji,
    showInFolder,
    openFile,
    edit,
    revoke,
    remove,
};

/// Where, when and by whom a message's menu is opened.
struct ActionCircumstances {
    ChatType type = ChatType::privateChat;
    /// Null while the record is not known.
    const Chat* chat = nullptr;
    QDateTime now;
    std::chrono::minutes recallWindow{2};
    /// What is selected in this message's text.
    QString selectedText;
};

/// What may be done with a message.
QList<MessageAction> messageActions(const MessageItem& message, const ActionCircumstances& circumstances);
/// The action's row in the menu; its key is the action's number.
MobileAction menuEntry(MessageAction action, const MessageItem& message);

bool canEditChatMessage(const MessageItem& message, const QDateTime& now);
/// Whether copying takes the picture and not a text.
bool copiesImage(const MessageItem& message);
QString copiedText(const MessageItem& message, const QString& selectedText);

} // namespace jorvex
