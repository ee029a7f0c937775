#pragma once

#include "core/async/Task.h"
#include "core/network/ApiResponse.h"
#include "core/services/api/Message.h"

namespace jorvex {

class E2EEService;

/// The one way in for the server's messages: it decrypts them, or leaves a placeholder text.
class MessageDecoder : public QObject {
public:
    explicit MessageDecoder(E2EEService& e2ee) : e2ee_(e2ee) {}

    /// Throws JsonError for a malformed message, and never for a failed decryption.
    Task<Message> decode(Json json);
    /// The message of an answer.
    Task<ApiResponse<Message>> decodeAnswer(ApiResponse<> response);
    /// In the server's order and without the malformed ones. A failure has an empty list.
    Task<ApiResponse<QList<Message>>> decodeList(ApiResponse<QList<Json>> response);

private:
    Task<std::optional<Message>> decrypt(QJsonObject outer, Json payload);

    E2EEService& e2ee_;
};

} // namespace jorvex
