#pragma once

#include "core/async/Task.h"
#include "core/network/ApiResponse.h"
#include "core/services/api/ChatRecords.h"
#include "core/services/api/Message.h"
#include "core/state/Container.h"

namespace jorvex {

class ApiClient;
class E2EEService;
class MessageDecoder;

/// The back end's endpoints of what a chat has shared: the viewer's window of pictures and videos, and the
/// pages and counts of media, files, links and voice. It keeps no state; an answer that does not fit its
/// record is a failure with code -1.
class ChatMediaService : public QObject {
public:
    template <class T = Json>
    using Answer = Task<ApiResponse<T>>;

    static constexpr int sharedPageSize = 20;

    ChatMediaService(ApiClient& api, E2EEService& e2ee);
    ~ChatMediaService() override;

    /// The decrypted media messages before or after one; a malformed one is left out.
    Answer<MediaWindow> mediaWindow(QString chatId, qint64 seq, bool newer);
    /// Pages count from 1.
    Answer<ChatMediaResult> getChatMedia(const QString& chatId, SharedKind kind, int page);
    Answer<ChatMediaCounts> getChatMediaCounts(const QString& chatId);

private:
    ApiClient& api_;
    std::unique_ptr<MessageDecoder> decoder_;
};

extern const Provider<ChatMediaService> chatMediaServiceProvider;

} // namespace jorvex
