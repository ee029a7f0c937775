#pragma once

#include "core/async/Coordination.h"
#include "core/services/outbox/OfflineMessage.h"
#include "core/utils/Preferences.h"

#include <QSet>

namespace jorvex {

class Connectivity;

enum class OfflineMessageSendResult {
    success,
    retry,
    permanentFailure,
    /// There is no session to send with. The pass ends, and the attempt does not count.
    postponed,
};

/// How one attempt to send a queued message ended.
struct OfflineSendOutcome {
    OfflineMessageSendResult result;
    /// On success, the sequence number that the server gave the message.
    qint64 seq = 0;
};

/// Keeps messages that could not be delivered, across restarts, and sends them oldest first: a conversation's
/// messages reach the server in the order in which they were written, so one that does not go holds back
/// those after it. The queue belongs to the account that filled it: it rests while nobody is signed in, and
/// is dropped when somebody else signs in.
class OfflineMessageQueue : public QObject {
    Q_OBJECT

public:
    using Sender = std::function<Task<OfflineSendOutcome>(const OfflineMessage&)>;
    using FailureHandler = std::function<Task<>(const OfflineMessage&)>;

    OfflineMessageQueue(const Container& container, Preferences& preferences, Connectivity& connectivity);

    /// Starts following the connectivity, and sends what an earlier run left.
    void initialize();
    void setHandlers(Sender sender, FailureHandler onMessageFailed);

    /// True until initialize() has learned otherwise.
    bool isOnline() const { return isOnline_; }
    /// Whether the signed-in account has this message waiting.
    bool contains(const QString& messageId) const;
    /// Whether the signed-in account has messages of this conversation waiting; a new one goes behind them.
    bool holdsChat(const QString& chatId) const;
    /// Whether the queue holds the message with nothing due to try it again (see messageStalled), so that a
    /// row of it that loads only now shows it failed too.
    bool isStalled(const QString& messageId) const;

    /// Tells whether the message reached the disk; if not, it is still tried while this run lasts.
    bool enqueue(const OfflineMessage& message);
    void dequeue(const QString& messageId);
    void dequeueChat(const QString& chatId);
    void clear();

    /// Runs a pass over the queue, after the one in progress if there is one.
    Task<> flush();

signals:
    void messageSent(const OfflineMessage& message, qint64 seq);
    /// The queue has given up on a message; an open conversation marks its row failed.
    void messageFailed(const OfflineMessage& message);
    /// A pass could not send the message, or one before it in its conversation, and nothing is due to try it
    /// again: its row shows it failed, so that the user can send it again, while the queue keeps it for the
    /// next pass.
    void messageStalled(const OfflineMessage& message);

private:
    void load();
    /// Erasing, the queue is emptied: that reaches even a full disk.
    bool save(bool erasing = false);
    void adoptAccount();
    bool isOwnerSignedIn() const;
    void connectivityChanged();

    /// What started a pass.
    enum class Trigger {
        /// The start, the network, the connection to the service or the user: every message is tried.
        any,
        /// A message was queued. Those before it in its conversation must go first. A try that such a pass
        /// makes of a message that failed before does not count against it: else each text written during
        /// an outage would use up a try of the oldest, which would be given up and overtaken.
        newMessage,
    };

    Task<> processQueue(Trigger trigger = Trigger::any);
    Task<> runPass(Trigger trigger);
    /// Tells whether the pass goes on.
    Task<bool> attempt(OfflineMessage message, bool counts);
    Task<> countFailedAttempt(OfflineMessage message, bool threw, bool counts);
    Task<> giveUp(OfflineMessage message);

    const Container& container_;
    Preferences& preferences_;
    Connectivity& connectivity_;
    QString owner_;
    QList<OfflineMessage> queue_;
    bool isOnline_ = true;
    Sender sender_;
    FailureHandler onMessageFailed_;
    SingleFlight<> pass_;
    /// A message was queued since the running pass began its walk.
    bool queuedMeanwhile_ = false;
    /// The messages that the last pass to end left, until one tries them again.
    QSet<QString> stalled_;
};

extern const Provider<OfflineMessageQueue> offlineMessageQueueProvider;

} // namespace jorvex
