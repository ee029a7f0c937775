#include "domain/chat/list/ChatEntries.h"

#include "core/services/api/ChatMemberService.h"
#include "core/services/api/ChatService.h"

namespace jorvex {
namespace {

constexpr auto detailGrace = 60s;
/// Joins a chat id, which never holds it, to the second half of a key.
constexpr QChar keySeparator = u'\n';

template <class T, class Ask>
Task<T> valueOrEmpty(Ask ask)
{
    if (appContainer().accountId().isEmpty())
        co_return T();
    const auto response = co_await ask();
    co_return response.isSuccess() && response.data ? T(*response.data) : T();
}

template <class T, class Ask>
std::unique_ptr<Fetched<T>> entry(Ask ask)
{
    return std::make_unique<Fetched<T>>([ask] { return valueOrEmpty<T>(ask); });
}

std::unique_ptr<ChatDetailEntry> detailEntry(const QString& chatId)
{
    return entry<std::optional<Chat>>([chatId] { return chatServiceProvider().getChat(chatId); });
}

std::unique_ptr<ChatMembersEntry> membersEntry(const QString& chatId)
{
    return entry<QList<ChatMember>>([chatId] { return chatMemberServiceProvider().getMembers(chatId); });
}

std::unique_ptr<MuteStatusEntry> muteStatusEntry(const QString& key)
{
    return entry<std::optional<MuteStatus>>([key] {
        return chatMemberServiceProvider().getMuteStatus(key.section(keySeparator, 0, 0),
                                                         key.section(keySeparator, 1));
    });
}

std::unique_ptr<ChatMembersEntry> memberSearchEntry(const QString& key)
{
    return entry<QList<ChatMember>>([key] {
        return chatMemberServiceProvider().searchMembers(key.section(keySeparator, 0, 0),
                                                         key.section(keySeparator, 1));
    });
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
    invalidate(muteStatuses, chatId + keySeparator + userId);
}

} // namespace jorvex
