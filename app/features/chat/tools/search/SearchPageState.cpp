/*
 * Keeps the rows of a search in step with the query, the inbox, the contact book and the language.
 * A change runs rematch() for what is in memory and, except for the book, searchHistory() for
 * stored messages; both end in publish(), which rebuilds the rows from matches_ and hits_. History
 * searches overlap as the user types, and running_ belongs to the newest, so that an older answer
 * is dropped. open() goes the other way, from a row's key back to the chat, message or contact.
 */
#include "features/chat/tools/search/SearchPageState.h"

#include "core/i18n/LanguageNotifier.h"
#include "core/router/ProfileOpening.h"
#include "core/services/session/AuthService.h"
#include "domain/chat/list/SelfChat.h"
#include "domain/chat/summaries/InboxArrangement.h"
#include "domain/contacts/book/ContactListNotifier.h"
#include "domain/contacts/book/SelfContact.h"

namespace jorvex {
namespace {

// How long a history search may run before showsSearching() can become true.
constexpr auto longSearch = 300ms;

} // namespace

SearchPageState::SearchPageState()
    : auth_(authServiceProvider()),
      chats_(chatListProvider()),
      book_(contactListProvider()),
      history_(messageRepositoryProvider(), appContainer().accountId())
{
}

SearchPageState::~SearchPageState()
{
    // searchHistory() checks its copy of this token before it touches a member again, so a search
    // that ends after the page is gone writes nothing.
    running_.cancel();
}

void SearchPageState::start()
{
    // What is shown follows the inbox, the book and the language; the history search starts again for
    // the inbox and the language, which change what a message is found under.
    connect(&chats_, &ChatListNotifier::chatsChanged, this, [this] {
        // A hit stands for its conversation's row of the inbox, and goes with it.
        hits_.removeIf([this](const HistoryHit& hit) { return !chats_.find(hit.chat.id); });
        // Follows the removal of hits above, because it publishes and would otherwise still draw
        // rows for conversations that are gone.
        rematch();
        searchHistory();
    });
    connect(&languageProvider(), &LanguageNotifier::changed, this, [this] {
        rematch();
        searchHistory();
    });
    connect(&book_, &ContactListNotifier::changed, this, &SearchPageState::rematch);
    // Called after the connections, so that a change it signals at once is not missed.
    book_.initialize();
}

bool SearchPageState::showsNoResults() const
{
    return !query_.isEmpty() && historySearched_ && matches_.isEmpty() && hits_.isEmpty();
}

void SearchPageState::edit(const QString& text)
{
    const auto query = text.trimmed();
    // Compared after trimming, so going from "ann" to "ann " neither clears the hits nor starts
    // another search.
    if (query == query_)
        return;
    query_ = query;
    // The old hits answer another query and go at once, unlike in a repeated search for the same
    // query.
    hits_.clear();
    historySearched_ = false;
    searchingLong_ = false;
    longSearch_.stop();
    if (!query_.isEmpty()) {
        longSearch_.once(longSearch, [this] {
            searchingLong_ = true;
            emit changed();
        });
    }
    rematch();
    searchHistory();
}

void SearchPageState::rematch()
{
    matches_ = query_.isEmpty() ? GlobalSearchMatches()
                                : matchChatsAndContacts(query_, chats_.allChats(), selfContact(auth_.user()),
                                                        book_.contacts());
    publish();
}

void SearchPageState::publish()
{
    rows_.assign(query_.isEmpty() ? QList<GlobalSearchRow>()
                                  : globalSearchRows(query_, matches_, hits_, Clock::now()));
    emit changed();
}

Task<> SearchPageState::searchHistory()
{
    running_.cancel();
    running_ = CancelToken();
    // A copy of its own, since running_ may already belong to a later search when the wait below
    // ends.
    const auto mine = running_;
    // Searching the same query again, for a changed inbox or language, keeps showing what was found before
    // until the new hits are in, so that neither the hits nor the empty state blink away meanwhile.
    searchingHistory_ = !query_.isEmpty();
    publish();
    // Left after the cancel and the publish, so that clearing the field also stops the running
    // search and empties the rows.
    if (query_.isEmpty())
        co_return;
    auto hits = co_await history_.search(query_, chats_.allChats(), mine);
    if (mine.isCancelled())
        co_return;
    hits_ = std::move(hits);
    historySearched_ = true;
    searchingLong_ = false;
    longSearch_.stop();
    searchingHistory_ = false;
    publish();
}

void SearchPageState::open(const QString& key)
{
    const auto row = std::ranges::find(rows_.rows(), key, &GlobalSearchRow::key);
    if (row == rows_.rows().end())
        return;
    if (row->kind == "self") {
        openSelfChat();
    } else if (row->kind == "chat") {
        // "chat:42" gives "42", which is looked up afresh; a conversation that has left the inbox
        // opens nothing.
        if (const auto chat = chats_.find(key.mid(int(qstrlen("chat:")))))
            openChat(*chat);
    } else if (row->kind == "message") {
        // Builds each hit's key again instead of splitting the row's at the slash, so an id may
        // itself contain one.
        const auto hit = std::ranges::find_if(hits_, [&](const HistoryHit& candidate) {
            return row->key == "message:" + candidate.chat.id + '/' + candidate.messageId;
        });
        if (hit != hits_.end())
            openChat(hit->chat, hit->messageId);
    } else if (row->kind == "contact") {
        const auto contact = book_.find(key.mid(int(qstrlen("contact:"))));
        if (!contact)
            return;
        // A blank uuid falls back to the contact's id.
        const auto userId = contact->uuid.trimmed().isEmpty() ? contact->id : contact->uuid;
        openPersonProfile(userId, contact->name, contact->avatar, embedded());
    }
}

void SearchPageState::openChat(const ChatItem& chat, const QString& messageId)
{
    auto info = selectedChatInfo(chat);
    info.focusMessageId = messageId;
    if (embedded())
        desktopSelectionProvider().openChat(info);
    else
        router().push(info.address());
}

Task<> SearchPageState::openSelfChat()
{
    // Finding or creating the chat may yield none, and then nothing opens.
    if (const auto chat = co_await findOrCreateSelfChat(chats_))
        openChat(*chat);
}

void SearchPageState::cancel()
{
    if (embedded())
        desktopSelectionProvider().setPanel({});
    else
        close();
}

} // namespace jorvex
