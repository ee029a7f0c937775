#pragma once

#include "domain/chat/list/ChatEntries.h"
#include "features/chat/context/ConversationContext.h"
#include "features/chat/forward/DestinationPickerState.h"

namespace jorvex {

struct ForwardRefusal {
    QString text;
    /// The user may not write there at all, which ends the attempt; otherwise another chat can be picked.
    bool closesSheet = false;
};

/// Why these messages may not go to that group or channel; nothing when they may.
std::optional<ForwardRefusal> forwardRefusal(const Chat& target, const QList<MessageItem>& messages);
/// Why nothing at all may be forwarded there, whatever it is: only admins post, or the group is muted.
std::optional<QString> forwardClosure(const Chat& target);

/// Keeps out of the forward sheet the groups and channels where the user may not post. Channels are looked
/// up as the sheet opens, groups as far as they are known already; a chat not known yet is offered, and is
/// checked again when it is chosen.
class ForwardAdmission : public CandidateScreen {
public:
    explicit ForwardAdmission(const QList<ChatItem>& candidates);

    bool admits(const ChatItem& chat) const override;

private:
    QList<Lease<ChatDetailEntry>> channels_;
};

/// Asks where a conversation's messages should go, sends them there and tells how it went.
class MessageForwarder : public QObject {
public:
    explicit MessageForwarder(ConversationContext& context) : context_(context) {}

    Task<> forwardOne(MessageItem message);
    /// Tells whether a chat was chosen.
    Task<bool> forwardMany(QList<MessageItem> oldestFirst);

private:
    Task<std::optional<ChatItem>> chooseTarget(QString title, QList<MessageItem> messages);
    Task<DestinationRequest::Verdict> review(ChatItem target, QList<MessageItem> messages);

    ConversationContext& context_;
};

} // namespace jorvex
