#pragma once

#include "core/network/ApiClient.h"
#include "core/services/session/DeviceService.h"

namespace jorvex {

/// A QR sign-in that the server has opened. Whoever gives it up retires it on the server by destroying it,
/// which includes an answer that nobody waits for any more.
class QrTicket {
public:
    using Created = ApiResponse<std::shared_ptr<const QrTicket>>;

    static Task<Created> create(ApiClient* api, DeviceService* device);

    QrTicket(ApiClient& api, const Json& data);
    ~QrTicket();
    Q_DISABLE_COPY_MOVE(QrTicket)

    /// What the code shows.
    const QString& text() const { return text_; }
    bool cameExpired() const { return cameExpired_; }
    bool canBePolled() const { return !id_.isEmpty() && !secret_.isEmpty(); }
    /// The answer's data holds the "status", and the "token" once that is "confirmed".
    Task<ApiResponse<>> fetchStatus() const;

private:
    QPointer<ApiClient> api_;
    QString id_;
    QString secret_;
    QString text_;
    bool cameExpired_;
};

} // namespace jorvex
