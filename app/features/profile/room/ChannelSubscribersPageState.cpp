#include "features/profile/room/ChannelSubscribersPageState.h"

#include "core/i18n/AppLocalizations.h"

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
    const auto& entry = **members_;
    QList<MemberRow> wanted;
    for (const auto& member : entry.value()) {
        if (subscriberMatches(member, query_))
            wanted.append(memberRowOf(member));
    }
    rows_.assign(std::move(wanted));
    if (entry.isLoading())
        rows_.setLoading();
    else if (entry.hasFailed() && entry.value().isEmpty())
        rows_.setFailed(localized("loading_failed"));
    else
        rows_.setLoaded();
    emit changed();
}

} // namespace jorvex
