#pragma once

#include "core/services/api/Chat.h"
#include "core/state/Family.h"
#include "core/state/Fetched.h"

// What screens share about one conversation. Each entry is fetched when first leased and again when a server
// event or an action invalidates it. Having no account gives the empty value; a failed fetch keeps the last
// value and says that it failed.
namespace jorvex {

using ChatDetailEntry = Fetched<std::optional<Chat>>;
using MuteStatusEntry = Fetched<std::optional<MuteStatus>>;

/// A chat's members, a page at a time. Fetching again, after an event or an action, reads every page that
/// was loaded, so that a list that was scrolled through does not shrink back to its first page.
class ChatMembersEntry : public FetchedBase {
public:
    /// One page, counted from 1.
    using PageFetch = std::function<Task<Fetch<QList<ChatMember>>>(int page)>;

    ChatMembersEntry(PageFetch fetchPage, int pageSize);

    const QList<ChatMember>& value() const { return members_; }
    /// True until the first fetch has ended.
    bool isLoading() const { return loading_; }
    bool hasFailed() const { return !failure_.isNull(); }
    const QString& failure() const { return failure_; }
    /// Whether the last page that was read was full, so another may follow.
    bool hasMore() const { return hasMore_; }
    int pagesLoaded() const { return pages_; }

    void invalidate();
    /// Adds the next page, if there may be one; it ends once it is there or has failed.
    Task<> loadMore();
    /// The members once no fetch is under way.
    Task<QList<ChatMember>> latest();

private:
    struct Pages {
        QList<ChatMember> members;
        int last = 0;
        bool hasMore = false;
        /// Null unless a page failed.
        QString failure;
    };

    Task<> pass();
    /// Reads the pages from `first` on, up to the wanted one or the first that is not full.
    Task<Pages> read(int first);

    PageFetch fetchPage_;
    int pageSize_;
    QList<ChatMember> members_;
    int pages_ = 0;
    int wantedPages_ = 1;
    bool stale_ = true;
    bool hasMore_ = false;
    bool loading_ = true;
    QString failure_;
    RefreshLoop loop_{[this] { return pass(); }};
};

/// By chat id; kept for a minute after its last lease.
extern const Family<ChatDetailEntry> chatDetailProvider;
/// The members, by chat id, from the first page on.
extern const Family<ChatMembersEntry> chatMembersProvider;
Lease<MuteStatusEntry> myMuteStatusProvider(const QString& chatId, const QString& userId);
/// The first page of the members whom a keyword finds.
Lease<ChatMembersEntry> chatMemberSearchProvider(const QString& chatId, const QString& keyword);

// These do nothing for an entry that nobody holds.
void invalidateChatDetail(const QString& chatId);
void invalidateChatMembers(const QString& chatId);
void invalidateMuteStatus(const QString& chatId, const QString& userId);

} // namespace jorvex
