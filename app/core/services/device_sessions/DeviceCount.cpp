#include "core/services/device_sessions/DeviceCount.h"

#include "core/services/device_sessions/DesktopSessionsController.h"
#include "core/utils/Log.h"

namespace jorvex {
namespace {

/// Counted in the one list of the account's devices, which the devices page shows too: a failed refresh
/// keeps the list that the page still shows. This device is signed in whatever the server could say.
Task<qsizetype> fetchDeviceCount()
{
    const auto sessions = desktopSessionsProvider();
    co_await sessions->refresh();
    if (!sessions->lastFailure().isEmpty())
        logLine("Settings") << "Get device count error:" << sessions->lastFailure();
    const auto& records = sessions->sessions();
    if (!records || records->isEmpty())
        co_return 1;
    co_return countDevices(QList<Json>(records->begin(), records->end()));
}

} // namespace

const Provider<Fetched<qsizetype>> deviceCountProvider{
    Lifetime::account,
    [] { return std::make_unique<Fetched<qsizetype>>([] { return fetchDeviceCount(); }); }};

qsizetype countDevices(const QList<Json>& records)
{
    QSet<QString> ids;
    for (const auto& record : records)
        ids.insert(record["device_id"].text().trimmed());
    ids.remove({});
    return ids.isEmpty() ? records.size() : ids.size();
}

} // namespace jorvex
