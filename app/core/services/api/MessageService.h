#pragma once

#include "core/async/Task.h"
#include "core/network/ApiResponse.h"
#include "core/services/api/ChatRecords.h"
#include "core/services/api/Message.h"
#include "core/services/api/ReadReports.h"
#include "core/state/Container.h"

namespace jorvex {

class ApiClient;
class E2EEService;
class MessageDecoder;
class MessageSender;
class SystemSettingsService;

/// The back end's message endpoints: sending, history, single messages and search. It keeps no state but
/// the read reports still unanswered, and only parseIncomingMessage throws: an answer that does not fit its
/// record is a failure with code -1.
class MessageService : public QObject {
public:
    template <class T = Json>
    using Answer = Task<ApiResponse<T>>;

    static constexpr int historyPageSize = 30;

    MessageService(ApiClient& api, E2EEService& e2ee, SystemSettingsService& settings);
    ~MessageService() override;

    // Sending and editing, encrypted as the server's mode demands. Whatever is worth another try (the
    // network, HTTP 401, 408, 429 and 5xx, a mode that is not known yet) has code -1; a positive code
    // refuses.
    Answer<Message> sendMessage(OutgoingMessage message);
    Answer<> editMessage(const MessageEdit& edit);

    // Receiving. A malformed message is left out of its list.
    Answer<HistoryPage> getMessages(QString chatId, std::optional<qint64> beforeSeq = {},
                                    int limit = historyPageSize);
    Answer<QList<Message>> syncMessages(QString chatId, qint64 lastSeq);
    Answer<> markAsRead(QString chatId, qint64 msgSeq);
    const ReadReports& readReports() const { return readReports_; }
    /// Decrypts the message, or puts a placeholder text in its place. Throws JsonError for a malformed one.
    Task<Message> parseIncomingMessage(const Json& json);

    // Single messages.
    Answer<> deleteMessage(const QString& chatId, const QString& msgId);
    Answer<> revokeMessage(const QString& chatId, const QString& msgId);
    Answer<Message> forwardMessage(QString sourceChatId, QString sourceMsgId, QString targetChatId);
    Answer<> pinMessage(const QString& chatId, const QString& messageId);
    Answer<> unpinMessage(const QString& chatId, const QString& messageId);
    Answer<> getPinnedMessage(const QString& chatId);
    Answer<> addReaction(const QString& chatId, const QString& msgId, const QString& emoji);
    Answer<> removeReaction(const QString& chatId, const QString& msgId, const QString& emoji);
    Answer<> sendGroupBuzz(const QString& chatId);

    Answer<SearchMessageResult> searchMessages(const QString& chatId, const QString& keyword);

private:
    ApiClient& api_;
    std::unique_ptr<MessageDecoder> decoder_;
    std::unique_ptr<MessageSender> sender_;
    ReadReports readReports_;
};

extern const Provider<MessageService> messageServiceProvider;

} // namespace jorvex
