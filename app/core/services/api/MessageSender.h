#pragma once

#include "core/async/Task.h"
#include "core/network/ApiPath.h"
#include "core/network/ApiResponse.h"
#include "core/services/api/Message.h"
#include "core/services/e2ee/CryptoTexts.h"
#include "core/services/e2ee/E2EEPayload.h"
#include "core/services/session/SystemSettings.h"

namespace jorvex {

class ApiClient;
class E2EEService;
class SystemSettingsService;

/// The code of a refusal that the client makes itself under the encryption rules.
inline constexpr qint64 cryptoRefusalCode = 460;

/// Posts new messages and edits under the server's encryption mode: plain sends them readable, compatible
/// encrypts where the chat's devices allow it, and strict encrypts or refuses.
class MessageSender : public QObject {
public:
    MessageSender(ApiClient& api, E2EEService& e2ee, SystemSettingsService& settings);

    Task<ApiResponse<>> send(const OutgoingMessage& message);
    Task<ApiResponse<>> edit(const MessageEdit& edit);

private:
    /// A request in both of its forms, of which the mode picks one.
    struct Request {
        CryptoOperation operation;
        ApiPath path;
        QString chatId;
        WireType type;
        QJsonObject head;
        QJsonObject plainFields;
        SealedBody secret;
        /// What the server has to know beside the payload.
        QJsonObject encryptedFields;
    };
    using BodyOrFailure = std::variant<OrderedJson, ApiFailure>;

    Task<ApiResponse<>> submit(Request request, bool allowModeRetry = true);
    Task<BodyOrFailure> buildBody(Request request, MessageCryptoMode mode);
    Task<std::optional<ApiFailure>> checkLinkRule(QString chatId, QString text);

    ApiClient& api_;
    E2EEService& e2ee_;
    SystemSettingsService& settings_;
};

} // namespace jorvex
