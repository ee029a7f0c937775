#include "core/services/device_sessions/DeviceCount.h"

#include "core/network/ApiClient.h"

namespace jorvex {
namespace {

Task<qsizetype> fetchDeviceCount(ApiClient* api)
{
    const auto response = co_await api->get(
        "user/devices", [](const Json& data) { return countDevices(data["devices"].items()); },
        {.fresh = true});
    co_return response.isSuccess() ? response.data.value_or(1) : 1;
}

} // namespace

const Provider<Fetched<qsizetype>> deviceCountProvider{
    Lifetime::account, [] {
        return std::make_unique<Fetched<qsizetype>>(
            [api = &apiClientProvider()] { return fetchDeviceCount(api); });
    }};

qsizetype countDevices(const QList<Json>& records)
{
    QSet<QString> ids;
    for (const auto& record : records)
        ids.insert(record["device_id"].text().trimmed());
    ids.remove({});
    return ids.isEmpty() ? records.size() : ids.size();
}

} // namespace jorvex
