#pragma once

#include "core/async/Backoff.h"
#include "core/async/Coordination.h"
#include "core/services/api/ChatService.h"
#include "core/services/api/ReadReports.h"
#include "core/services/session/User.h"
#include "core/services/storage/Repositories.h"
#include "domain/chat/list/ChatRows.h"

namespace jorvex {

/// How the loading of the inbox stands.
struct ChatListState {
    bool isLoading = false;
    bool isSilentLoading = false;
    /// Why the last visible load failed, in the interface language; empty when it did not.
    QString error;
    /// The rows were filled once, from the store or by an answer of the server.
    bool isInitialized = false;

    bool operator==(const ChatListState&) const = default;
};

/// Fills the rows, first from the store and then from the server, and keeps the store in step with them.
class ChatListLoader : public QObject {
    Q_OBJECT

public:
    ChatListLoader(ChatRows& rows, ChatService& service, const ReadReports& reads,
                   const ChatRepository& store, User me);

    const ChatListState& state() const { return state_; }

    /// Both do nothing within half a second of the last load's start, unless told to bypass that.
    Task<> loadFromServer(bool bypassDebounce = false);
    Task<> silentRefresh(bool bypassDebounce = false);
    /// Empties the rows, and drops the answers still to come.
    void reset();

signals:
    void stateChanged();
    /// The server listed these conversations, in its own order.
    void listed(const QStringList& chatIds);
    /// Shortly after a visible load.
    void avatarsWanted(const QStringList& urls);

private:
    using Snapshot = QHash<QString, ChatRef>;

    bool passDebounce(bool bypass);
    Task<> loadFromCache();
    /// The failure of the request, if it failed.
    Task<std::optional<ApiFailure>> fetch();
    void apply(const UserChatList& list, const Snapshot& before, ReadReports::Mark readsBefore);
    void prefetchAvatars();
    void change(const std::function<void(ChatListState&)>& edit);

    ChatRows& rows_;
    ChatService& service_;
    const ReadReports& reads_;
    const ChatRepository& store_;
    const User me_;
    ChatListState state_;
    std::optional<Duration> lastLoad_;
    Generation resets_;
    Generation requests_;
    /// Answers to requests up to this one are older than what the rows show.
    Generation::Ticket superseded_ = 0;
    Timer avatarPrefetch_;
    Backoff retries_;
};

} // namespace jorvex
