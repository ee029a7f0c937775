/*
 * Loads the chat list in two stages, stored rows first and the server's answer after, and merges
 * each answer with what changed while it was under way. loadFromServer reports progress and errors
 * in the state, while silentRefresh has its own flag and retries by itself; both go through
 * passDebounce and fetch. Store reads and requests draw tickets, and superseded_ marks those that
 * no longer count. A second counter, resets_, lets a suspended load notice that reset has run.
 */
#include "domain/chat/list/ChatListLoader.h"

#include "core/i18n/AppLanguage.h"
#include "core/network/ServerMessages.h"
#include "core/utils/Log.h"
#include "domain/chat/list/ChatConversions.h"

namespace jorvex {
namespace {

constexpr auto loadDebounce = 500ms;
constexpr auto avatarPrefetchDelay = 300ms;

QString loadFailureText(const ApiFailure& failure)
{
    if (failure.code == clientFailureCode) {
        return pickText("加载聊天列表失败，请检查网络后重试", "載入聊天列表失敗，請檢查網路後重試",
                        "Failed to load chats. Check your network and try again.");
    }
    return localizeServerMessage(failure.message, {.en = "Failed to load chats"});
}

} // namespace

ChatListLoader::ChatListLoader(ChatRows& rows, ChatService& service, const ReadReports& reads,
                               const ChatRepository& store, User me)
    : rows_(rows), service_(service), reads_(reads), store_(store), me_(std::move(me))
{
    // Saves each row as it is written, so that changes made between two list loads reach the store
    // too.
    connect(&rows, &ChatRows::rowWritten, this, [this](const ChatRef& row) {
        logStoreFailure(store_.putAll({toCacheModel(*row)}), "Chat", "Failed to update chat in cache");
    });
}

Task<> ChatListLoader::loadFromServer(bool bypassDebounce)
{
    if (!passDebounce(bypassDebounce))
        co_return;
    change([](ChatListState& state) {
        state.isLoading = true;
        state.error.clear();
    });
    // Taken before the first wait and compared after each one. If reset ran meanwhile, the load
    // stops without touching the state, which reset has already cleared, isLoading included.
    const auto sinceReset = resets_.current();
    // The store is read only before the first fill; later its rows would be older than those
    // shown.
    if (!state_.isInitialized)
        co_await loadFromCache();
    if (!resets_.isCurrent(sinceReset))
        co_return;

    const auto failure = co_await fetch();
    if (!resets_.isCurrent(sinceReset))
        co_return;
    // A failed load counts as initialized too, so initialize() in ChatListNotifier does not start
    // another.
    change([&](ChatListState& state) {
        state.isLoading = false;
        state.isInitialized = true;
        state.error = failure ? loadFailureText(*failure) : QString();
    });
    if (!failure)
        avatarPrefetch_.once(avatarPrefetchDelay, [this] { prefetchAvatars(); });
}

Task<> ChatListLoader::silentRefresh(bool bypassDebounce)
{
    // Before the first fill this turns into a visible load, which also reads the store and shows
    // its error.
    if (!state_.isInitialized) {
        co_await loadFromServer(bypassDebounce);
    } else if (passDebounce(bypassDebounce)) {
        change([](ChatListState& state) { state.isSilentLoading = true; });
        // The failure goes to the log and not to the state's error, so the user sees no message.
        if (const auto failure = co_await fetch()) {
            logLine("Chat") << "Silent refresh failed:" << failure->code;
            // Nothing else tells of the messages that came while the socket was down.
            if (ApiResponse<>(*failure).isRetryable())
                retries_.retry([this] { silentRefresh(true); });
        }
        change([](ChatListState& state) { state.isSilentLoading = false; });
    }
}

void ChatListLoader::reset()
{
    // Both counters move on to cut off what is still running. With requests 5 and 6 under way,
    // superseded_ becomes 7, and both answers are dropped when they arrive.
    resets_.next();
    superseded_ = requests_.next();
    // Forgotten so that the debounce does not hold back the first load after a reset.
    lastLoad_.reset();
    retries_.reset();
    rows_.assign({});
    change([](ChatListState& state) { state = {}; });
}

bool ChatListLoader::passDebounce(bool bypass)
{
    // A load that failed holds back no other: the next may be the one that the user waits for.
    const bool recent = lastLoad_ && Clock::elapsed() - *lastLoad_ < loadDebounce && state_.error.isEmpty();
    // Without a user uuid even the bypass loads nothing. Otherwise, after a load started at 1000
    // ms, one at 1300 ms is refused and one at 1500 ms passes. The start is what counts, so a slow
    // answer does not lengthen the window.
    if (me_.uuid.isEmpty() || (!bypass && recent))
        return false;
    lastLoad_ = Clock::elapsed();
    return true;
}

Task<> ChatListLoader::loadFromCache()
{
    const auto ticket = requests_.next();
    try {
        const auto models = co_await store_.recent();
        // A server answer with a later ticket may have landed during the read, and stored rows
        // must not replace it. An empty store leaves isInitialized false.
        if (models.isEmpty() || ticket <= superseded_)
            co_return;
        QList<ChatItem> chats;
        // assign replaces the whole list, so rows added during the read are carried over, ahead of
        // the stored ones.
        for (const auto& row : rows_.all())
            chats.append(*row);
        for (const auto& model : models)
            chats.append(fromCacheModel(model, me_));
        rows_.assign(std::move(chats));
        change([](ChatListState& state) { state.isInitialized = true; });
    } catch (const StoreError& error) {
        // Only logged: loadFromServer goes on to ask the server.
        logLine("Chat") << "Failed to load from cache:" << error.what();
    }
}

Task<std::optional<ApiFailure>> ChatListLoader::fetch()
{
    // Ticket, rows and read mark are all taken before the request leaves, so that apply can tell
    // what changed during the wait.
    const auto ticket = requests_.next();
    const Snapshot before = rows_.byId();
    const auto readsBefore = reads_.mark();
    const auto response = co_await service_.getChatList();
    // If request 6 is answered before request 5, superseded_ is 6 and 5 is dropped; answered in
    // order, both are applied. The check precedes the one for failure, so an outdated request
    // reports no error.
    if (ticket <= superseded_)
        co_return std::nullopt;
    if (!response.isSuccess() || !response.data)
        co_return response.failure();
    // Only a good answer supersedes others; after a failure, an earlier request may still fill the
    // rows.
    superseded_ = ticket;
    retries_.reset();
    apply(*response.data, before, readsBefore);
    co_return std::nullopt;
}

void ChatListLoader::apply(const UserChatList& list, const Snapshot& before, ReadReports::Mark readsBefore)
{
    QList<ChatItem> chats;
    QStringList chatIds;
    for (const auto& listedChat : list.chats) {
        const auto then = before.value(listedChat.chatId);
        const auto now = rows_.find(listedChat.chatId);
        // The answer may predate the removal, and adding the chat again would bring back what the
        // user just saw disappear.
        const bool removedMeanwhile = then && !now;
        if (removedMeanwhile || listedChat.chatId.isEmpty())
            continue;
        auto fresh = fromUserChat(listedChat, me_.uuid);
        // So that a row which the server repeats unchanged compares equal and views hear nothing.
        if (now)
            fresh.createdAt = now->createdAt;
        // This compares references: the same object, or null both times for a new chat, means that
        // no write came in between, and the server's version is taken whole. It holds as long as a
        // write gives the row a new object.
        auto merged = now == then ? fresh : mergeInFlightChatUpdate(fresh, then.get(), *now);
        // The server may have counted before it heard what the user read; the row has counted since.
        if (now && reads_.overlap(fresh.id, readsBefore)) {
            // If the server still counts 3 unread but the user has read them all meanwhile, the
            // row keeps its 0. The count and countedSeq are taken from the same row so that they
            // match.
            merged.unreadCount = now->unreadCount;
            merged.countedSeq = now->countedSeq;
        }
        chats.append(std::move(merged));
        chatIds.append(fresh.id);
    }
    // The answer cannot know a row that came after the request left, nor vouch for pages that failed.
    for (const auto& row : rows_.all()) {
        // After a complete answer, a row that was known before the request and is not listed gets
        // dropped; after a partial one it stays.
        if (list.isPartial || !before.contains(row->id))
            chats.append(*row);
    }
    rows_.assign(std::move(chats));

    QList<ChatModel> models;
    for (const auto& row : rows_.all())
        models.append(toCacheModel(*row));
    // A complete list may replace the store, which also clears chats that are gone. A partial one
    // is only added, so stored chats it lacks survive.
    logStoreFailure(list.isPartial ? store_.putAll(std::move(models)) : store_.replaceAll(std::move(models)),
                    "Chat", "Failed to cache chats");
    chatIds.removeDuplicates();
    // Emitted after the rows are assigned, so a listener that edits a listed chat finds its row.
    if (!chatIds.isEmpty())
        emit listed(chatIds);
}

void ChatListLoader::prefetchAvatars()
{
    // Reads the rows when the timer fires, so changes made during the delay are included.
    QStringList urls;
    for (const auto& row : rows_.all()) {
        if (!row->avatar.isEmpty())
            urls.append(row->avatar);
    }
    emit avatarsWanted(urls);
}

void ChatListLoader::change(const std::function<void(ChatListState&)>& edit)
{
    // The copy lets an edit that sets only present values pass without a signal.
    const auto before = state_;
    edit(state_);
    if (state_ != before)
        emit stateChanged();
}

} // namespace jorvex
