#pragma once

#include "core/async/Clock.h"
#include "core/router/PageState.h"
#include "core/state/ListModel.h"
#include "features/chat/tools/search/GlobalSearchRows.h"

namespace jorvex {

class AuthService;
class ChatListNotifier;
class ContactListNotifier;

/// Global search as the user types: conversations and contacts from memory, messages from the local store.
/// Embedded, it is the shell's search panel, and what it opens opens in the shell's panes.
class SearchPageState : public PageState {
    Q_OBJECT
    Q_CLASSINFO("arguments", "embedded")
    QML_ELEMENT
    Q_PROPERTY(jorvex::ListModelBase* rows READ rows CONSTANT)
    Q_PROPERTY(QString query READ query NOTIFY changed)
    /// Nothing matched, and the history has been searched for the query (a search of it again, for a changed
    /// inbox or language, keeps this until it ends).
    Q_PROPERTY(bool showsNoResults READ showsNoResults NOTIFY changed)
    Q_PROPERTY(bool searchingHistory READ searchingHistory NOTIFY changed)
    /// Nothing matched so far, and the history search of the query has taken long enough to say so.
    Q_PROPERTY(bool showsSearching READ showsSearching NOTIFY changed)

public:
    SearchPageState();
    ~SearchPageState() override;

    ListModelBase* rows() { return &rows_; }
    const QString& query() const { return query_; }
    bool showsNoResults() const;
    bool searchingHistory() const { return searchingHistory_; }
    bool showsSearching() const { return searchingLong_ && matches_.isEmpty(); }

    Q_INVOKABLE void edit(const QString& text);
    Q_INVOKABLE void open(const QString& key);
    Q_INVOKABLE void cancel();

private:
    void start() override;
    bool embedded() const { return argument<bool>("embedded"); }
    void rematch();
    void publish();
    Task<> searchHistory();
    Task<> openSelfChat();
    void openChat(const ChatItem& chat, const QString& messageId = {});

    AuthService& auth_;
    ChatListNotifier& chats_;
    ContactListNotifier& book_;
    ChatHistorySearch history_;
    QString query_;
    GlobalSearchMatches matches_;
    QList<HistoryHit> hits_;
    bool searchingHistory_ = false;
    /// The history has been searched for `query_` at least once, so `hits_` are its answer.
    bool historySearched_ = false;
    /// A search that ends soon shows nothing in between, so that nothing flickers as the user types.
    Timer longSearch_;
    bool searchingLong_ = false;
    CancelToken running_;
    ListModel<GlobalSearchRow> rows_{&GlobalSearchRow::key, this};
};

} // namespace jorvex
