#include "features/auth/qr/QrTicket.h"

namespace jorvex {

Task<QrTicket::Created> QrTicket::create(ApiClient* api, DeviceService* device)
{
    const QJsonObject body{{"device_id", device->getDeviceId()},
                           {"device_type", desktopDeviceType},
                           {"device_name", device->getDeviceName()}};
    const auto response = co_await api->post("auth/qr-login/create", body, {.repeatable = true});
    if (!response.isSuccess() || !response.data.isObject())
        co_return response.failure();
    co_return Created(0, {}, std::make_shared<const QrTicket>(*api, response.data));
}

QrTicket::QrTicket(ApiClient& api, const Json& data)
    : api_(&api),
      id_(data["ticket"].text()),
      secret_(data["secret"].text()),
      text_(data["qr_text"].text()),
      cameExpired_(data["status"].text() == "expired")
{
}

QrTicket::~QrTicket()
{
    if (api_ && canBePolled())
        api_->post(ApiPath("auth/qr-login/cancel") / id_, QJsonObject{{"secret", secret_}},
                   {.skipAuthRecovery = true});
}

Task<ApiResponse<>> QrTicket::fetchStatus() const
{
    // The client moves the secret from the query into a header.
    return api_->get((ApiPath("auth/qr-login/status") / id_).with("secret", secret_));
}

} // namespace jorvex
