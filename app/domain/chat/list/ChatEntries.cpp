/*
 * Fetches and shares a conversation's details, its members and a member's mute status, each entry
 * found by a string key in a family. Every fetch goes through fetchFromServer, which turns a
 * response into a value or a failure. Member lists add paging: loadMore and invalidate only record
 * what is wanted and request the loop, and pass does the reading and updates the list. The mute
 * and search families pack two values into one key, which their entry makers split again.
 */
#include "domain/chat/list/ChatEntries.h"

#include "core/services/api/ChatMemberService.h"
#include "core/services/api/ChatService.h"

namespace jorvex {
namespace {

constexpr auto detailGrace = 60s;
/// Joins a chat id, which never holds it, to the second half of a key.
constexpr QChar keySeparator = u'\n';

// `ask` is taken by value so that it lives in the coroutine's frame: the call may still be using
// its captured ids while this is suspended.
template <class T, class Ask>
Task<Fetch<T>> fetchFromServer(Ask ask)
{
    if (appContainer().accountId().isEmpty())
        co_return Fetch<T>{T()};
    const auto response = co_await ask();
    if (!response.isSuccess() || !response.data)
        co_return Fetch<T>::failed(response.message);
    co_return Fetch<T>{T(*response.data)};
}

template <class T, class Ask>
std::unique_ptr<Fetched<T>> entry(Ask ask)
{
    return std::make_unique<Fetched<T>>(typename Fetched<T>::Failable{},
                                        [ask] { return fetchFromServer<T>(ask); });
}

std::unique_ptr<ChatDetailEntry> detailEntry(const QString& chatId)
{
    return entry<std::optional<Chat>>([chatId] { return chatServiceProvider().getChat(chatId); });
}

std::unique_ptr<ChatMembersEntry> membersEntry(const QString& chatId)
{
    return std::make_unique<ChatMembersEntry>(
        [chatId](int page) {
            return fetchFromServer<QList<ChatMember>>(
                [chatId, page] { return chatMemberServiceProvider().getMembers(chatId, page); });
        },
        ChatMemberService::memberPageSize);
}

std::unique_ptr<MuteStatusEntry> muteStatusEntry(const QString& key)
{
    // The first section is the chat id and the rest is the user id, the order in which
    // myMuteStatusProvider joins them.
    return entry<std::optional<MuteStatus>>([key] {
        return chatMemberServiceProvider().getMuteStatus(key.section(keySeparator, 0, 0),
                                                         key.section(keySeparator, 1));
    });
}

std::unique_ptr<ChatMembersEntry> memberSearchEntry(const QString& key)
{
    // The search has one page, however many it finds.
    return std::make_unique<ChatMembersEntry>(
        [key](int) {
            // Section 1 runs to the end of the key, so a keyword that itself holds a line break
            // stays whole.
            return fetchFromServer<QList<ChatMember>>([key] {
                return chatMemberServiceProvider().searchMembers(key.section(keySeparator, 0, 0),
                                                                 key.section(keySeparator, 1));
            });
        },
        std::numeric_limits<int>::max());
}

const Family<MuteStatusEntry> muteStatuses{0s, muteStatusEntry};
const Family<ChatMembersEntry> memberSearches{0s, memberSearchEntry};

template <class Entry>
void invalidate(const Family<Entry>& family, const QString& key)
{
    if (auto* entry = family.find(key))
        entry->invalidate();
}

} // namespace

ChatMembersEntry::ChatMembersEntry(PageFetch fetchPage, int pageSize)
    : fetchPage_(std::move(fetchPage)), pageSize_(pageSize)
{
    // Starts the first fetch. The loop calls pass, which uses the other fields, so loop_ has to
    // stay the last one declared and thus the last one constructed.
    loop_.request();
}

void ChatMembersEntry::invalidate()
{
    // Has to be set before the request, for pass reads it at its start. Set during a pass, it
    // survives until the next one.
    stale_ = true;
    loop_.request();
}

Task<> ChatMembersEntry::loadMore()
{
    // A running pass ends by resetting wantedPages_, which could drop a page asked for meanwhile;
    // pages_ and hasMore_ are settled only after it.
    co_await loop_.idle();
    // A page that failed is asked for again: the pages before it stay, and so does the promise of more.
    if (!hasMore_)
        co_return;
    wantedPages_ = pages_ + 1;
    co_await loop_.request();
}

Task<QList<ChatMember>> ChatMembersEntry::latest()
{
    co_await loop_.idle();
    co_return members_;
}

Task<> ChatMembersEntry::pass()
{
    // A stale list is read again from its first page; otherwise only the pages that were asked for are added.
    const bool fromStart = std::exchange(stale_, false);
    // With 3 pages loaded, loadMore wants 4 and only page 4 is read; after invalidate pages 1 to 3
    // are read.
    const int first = fromStart ? 1 : pages_ + 1;
    if (first > wantedPages_)
        co_return;
    // The pages are gathered apart from members_, so the old list can be shown meanwhile and a
    // failure halfway leaves it whole.
    auto pages = co_await read(first);
    loading_ = false;
    if (pages.failure.isNull()) {
        failure_ = QString();
        if (fromStart)
            members_.clear();
        // Pages shift while members come and go: one who comes again keeps the first place, with the
        // later record.
        QHash<QString, qsizetype> places;
        // Maps each user id to its index. A list of A and B that receives a newer B and C becomes
        // A, newer B, C.
        places.reserve(members_.size() + pages.members.size());
        for (qsizetype place = 0; place < members_.size(); ++place)
            places.insert(members_.at(place).userId, place);
        for (const auto& member : pages.members) {
            const auto known = places.constFind(member.userId);
            if (known != places.cend()) {
                members_[*known] = member;
            } else {
                places.insert(member.userId, members_.size());
                members_.append(member);
            }
        }
        // This can be lower than before, when a list read again has shrunk and ended early.
        pages_ = pages.last;
        hasMore_ = pages.hasMore;
    } else {
        // What was loaded stays, and so does how much of it there is.
        failure_ = pages.failure;
    }
    // The next invalidate reads as many pages as are loaded now. The minimum of 1 lets a first
    // fetch that failed be tried again.
    wantedPages_ = std::max(pages_, 1);
    emit changed();
}

Task<ChatMembersEntry::Pages> ChatMembersEntry::read(int first)
{
    Pages pages{.last = first - 1};
    for (int page = first; page <= wantedPages_; ++page) {
        const auto fetched = co_await fetchPage_(page);
        if (!fetched.value) {
            // A null text means success to pass and hasFailed, so a failure without a message
            // becomes an empty text that is not null.
            pages.failure = fetched.failure.isNull() ? QStringLiteral("") : fetched.failure;
            co_return pages;
        }
        pages.members.append(*fetched.value);
        pages.last = page;
        // A full last page still promises more: with 100 members in pages of 50, page 3 comes back
        // empty and ends the list.
        pages.hasMore = fetched.value->size() >= pageSize_;
        if (!pages.hasMore)
            break;
    }
    co_return pages;
}

const Family<ChatDetailEntry> chatDetailProvider{detailGrace, detailEntry};
const Family<ChatMembersEntry> chatMembersProvider{0s, membersEntry};

Lease<MuteStatusEntry> myMuteStatusProvider(const QString& chatId, const QString& userId)
{
    return muteStatuses(chatId + keySeparator + userId);
}

Lease<ChatMembersEntry> chatMemberSearchProvider(const QString& chatId, const QString& keyword)
{
    return memberSearches(chatId + keySeparator + keyword);
}

void invalidateChatDetail(const QString& chatId)
{
    invalidate(chatDetailProvider, chatId);
}

void invalidateChatMembers(const QString& chatId)
{
    invalidate(chatMembersProvider, chatId);
}

void invalidateMuteStatus(const QString& chatId, const QString& userId)
{
    // The key must be joined just as in myMuteStatusProvider, or the entry is not found.
    invalidate(muteStatuses, chatId + keySeparator + userId);
}

} // namespace jorvex
