#pragma once

#include "core/async/Coordination.h"
#include "domain/chat/messages/timeline/Timelines.h"

namespace jorvex {

class MessageService;
class WebSocketService;

/// Applies the server's message events to every conversation of the account, open or not, strictly in the
/// order of their arrival: a revocation never overtakes a message that is still being decrypted.
class MessageEvents : public QObject {
    Q_OBJECT

public:
    MessageEvents(Timelines& timelines, MessageService& messages, WebSocketService& socket);

signals:
    /// A system message says that a red packet or a transfer has changed; their cards ask again.
    void walletStatusChanged();

private:
    using Handler = std::function<Task<>(const Json& frame)>;

    Task<> applyInTurn(QString type, Handler handler, Json frame);
    Task<> applyNewMessage(Json frame);
    Task<> applyEdit(Json frame);
    void replaceEdited(const Message& message);

    Timelines& timelines_;
    MessageService& messages_;
    SerialQueue turns_;
    /// When each message edited in this session was last edited, on the server's clock.
    QHash<QString, QDateTime> editTimes_;
};

extern const Provider<MessageEvents> messageEventsProvider;

/// Whether the text of a system message reports a change to a red packet or a transfer.
bool reportsWalletStatusChange(const QString& text);

} // namespace jorvex
