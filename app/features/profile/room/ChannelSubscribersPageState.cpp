/*
 * Lists a channel's members as rows, narrowed by a search text. The start, a change of the member
 * list and a new search all lead to publish, which fills the rows again; members_ must be set by
 * then, as start does first.
 */
#include "features/profile/room/ChannelSubscribersPageState.h"

namespace jorvex {

bool subscriberMatches(const ChatMember& member, const QString& query)
{
    return query.isEmpty() || member.nickname.toLower().contains(query) ||
           member.username.toLower().contains(query);
}

void ChannelSubscribersPageState::start()
{
    members_ = chatMembersProvider(argument("chatId"));
    connect(members_->get(), &FetchedBase::changed, this, &ChannelSubscribersPageState::publish);
    publish();
}

void ChannelSubscribersPageState::search(const QString& text)
{
    // subscriberMatches lowers the member's side alone, so "ANN" has to become "ann" here to find
    // "Anna".
    query_ = text.toLower();
    publish();
}

void ChannelSubscribersPageState::open(const QString& userId)
{
    const auto* row = rows_.find(userId);
    if (row)
        push(router().pageFor(makeAddress({"user", userId}, {{"name", row->name}})));
}

void ChannelSubscribersPageState::publish()
{
    showMembers(rows_, **members_,
                [this](const ChatMember& member) { return subscriberMatches(member, query_); });
    emit changed();
}

} // namespace jorvex
