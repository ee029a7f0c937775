/*
 * Turns a group's members into keyed rows for the view, from one of two sources: the shared entry
 * that grows page by page, or the entry of a server search while a query is set. A change of the
 * entry, the viewer's role, the group's size or the query ends in publish(), which rebuilds the
 * rows from source() and drops those the mode doesn't list. The owner of the list has to call
 * setGroup(): until then the role is none and the size 0, so canLoadMore() stays false.
 */
#include "features/profile/room/GroupMemberList.h"

#include "core/i18n/AppLocalizations.h"
#include "core/router/AppSnackBar.h"
#include "core/services/api/ChatMemberService.h"

namespace jorvex {
MemberRow memberRowOf(const ChatMember& member)
{
    return {.id = member.userId,
            .name = member.displayName(),
            .username = member.username,
            .avatar = member.avatar,
            .nicknameColor = member.nicknameColor,
            .badge = member.role == ChatRole::owner   ? "owner"
                     : member.role == ChatRole::admin ? "admin"
                                                      : QString(),
            .isOnline = member.isOnline,
            .muteText = member.muteStatusText()};
}

// The provider is given `chatId_`, not the parameter, which has been moved from by then; this
// relies on `chatId_` being declared before `members_`. The first publish() shows what the shared
// entry already holds.
GroupMemberList::GroupMemberList(QString chatId, GroupMemberAction action, QObject* parent)
    : QObject(parent), chatId_(std::move(chatId)), action_(action), members_(chatMembersProvider(chatId_))
{
    connect(members_.get(), &FetchedBase::changed, this, &GroupMemberList::publish);
    publish();
}

// The group's size ends the paging even if the entry still reports more. With 50 to a page, say,
// two pages of a group of 100 give 100 < 100, which is false. Search results are not paged.
bool GroupMemberList::canLoadMore() const
{
    return !isSearching() && members_->hasMore() &&
           members_->pagesLoaded() * ChatMemberService::memberPageSize < memberCount_;
}

// The rows are asked first, so a member that the mode filters out isn't found even though the
// entry holds them.
std::optional<ChatMember> GroupMemberList::find(const QString& userId) const
{
    if (!rows_.contains(userId))
        return std::nullopt;
    const auto& members = source().value();
    const auto found = std::ranges::find(members, userId, &ChatMember::userId);
    return found == members.end() ? std::nullopt : std::optional(*found);
}

// The role decides which members are listed and the size whether more can be loaded. Equal values
// return early, so detail changes that concern neither don't rebuild the rows.
void GroupMemberList::setGroup(ChatRole viewer, int memberCount)
{
    if (std::tie(viewer_, memberCount_) == std::tie(viewer, memberCount))
        return;
    std::tie(viewer_, memberCount_) = std::tie(viewer, memberCount);
    publish();
}

void GroupMemberList::search(const QString& text)
{
    if (text.trimmed().isEmpty()) {
        // A query still waiting for its pause would otherwise be applied after the field was
        // emptied.
        searchPause_.stop();
        apply({});
        return;
    }
    searchPause_.once(searchPause, [this, text] { apply(text.trimmed()); });
}

void GroupMemberList::apply(const QString& query)
{
    if (query == query_)
        return;
    query_ = query;
    search_.reset();
    if (!query_.isEmpty()) {
        search_ = chatMemberSearchProvider(chatId_, query_);
        connect(search_->get(), &FetchedBase::changed, this, &GroupMemberList::publish);
    }
    // The rows of another source are not these rows with changes.
    rows_.assign({});
    publish();
}

void GroupMemberList::retry()
{
    if (search_)
        (*search_)->invalidate();
    else
        members_->invalidate();
    publish();
}

void GroupMemberList::refreshSearch()
{
    if (search_)
        (*search_)->invalidate();
}

Task<> GroupMemberList::loadMoreTask()
{
    if (loadingMore_ || !canLoadMore())
        co_return;
    loadingMore_ = true;
    emit changed();
    // The page count tells whether this call brought anything: 2 before and 2 after, with the
    // entry failed, shows the notice. `loadingMore_` keeps a second call out while this one waits.
    const int before = members_->pagesLoaded();
    co_await members_->loadMore();
    loadingMore_ = false;
    if (members_->hasFailed() && members_->pagesLoaded() == before)
        AppSnackBar::plain(
            pickText("加载成员失败，请重试", "載入成員失敗，請重試", "Could not load members. Try again."));
    emit changed();
}

void showMembers(ListModel<MemberRow>& rows, const ChatMembersEntry& entry,
                 const std::function<bool(const ChatMember&)>& keep)
{
    QList<MemberRow> wanted;
    wanted.reserve(entry.value().size());
    for (const auto& member : entry.value()) {
        if (keep(member))
            wanted.append(memberRowOf(member));
    }
    rows.assign(std::move(wanted));
    // The failure test looks at the entry, not at the filtered rows, so a mode that lists nobody
    // from a loaded entry shows an empty list instead of an error.
    if (entry.isLoading())
        rows.setLoading();
    else if (entry.hasFailed() && entry.value().isEmpty())
        rows.setFailed(localized("loading_failed"));
    else
        rows.setLoaded();
}

void GroupMemberList::publish()
{
    showMembers(rows_, source(),
                [this](const ChatMember& member) { return listedForAction(action_, viewer_, member.role); });
    emit changed();
}

} // namespace jorvex
