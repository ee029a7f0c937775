#pragma once

#include "core/services/api/ChatMemberService.h"

namespace jorvex {

class ConversationContext;
class Mentions;

/// What holding a sender's avatar does: it mentions the member, and offers a group's admins to mute or
/// remove whom they outrank.
class MemberActions : public QObject {
public:
    MemberActions(ConversationContext& context, Mentions& mentions, ChatMemberService& members);

private:
    Task<> openAvatarActions(QString userId, QString name);
    Task<std::optional<ChatMember>> findOutranked(QString userId);
    Task<> changeMute(ChatMember member);
    Task<> remove(ChatMember member);

    ConversationContext& context_;
    Mentions& mentions_;
    ChatMemberService& members_;
};

} // namespace jorvex
