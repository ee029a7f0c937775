/*
 * Derives the number of signed-in devices from the shared list of sessions. Each change of that
 * list is logged if the latest fetch failed and then passed on, and value() counts afresh on each
 * call.
 */
#include "core/services/device_sessions/DeviceCount.h"

#include "core/state/Family.h"
#include "core/utils/Log.h"

namespace jorvex {
namespace {

const Family<DeviceCount> counts{0s, [](const QString&) { return std::make_unique<DeviceCount>(); }};

} // namespace

Lease<DeviceCount> deviceCountProvider()
{
    return counts({});
}

DeviceCount::DeviceCount()
{
    connect(sessions_.get(), &DesktopSessionsController::changed, this, [this] {
        if (!sessions_->lastFailure().isEmpty())
            logLine("Settings") << "Get device count error:" << sessions_->lastFailure();
        emit changed();
    });
}

qsizetype DeviceCount::value() const
{
    const auto& records = sessions_->sessions();
    if (!records || records->isEmpty())
        return 1;
    return countDevices(QList<Json>(records->begin(), records->end()));
}

qsizetype countDevices(const QList<Json>& records)
{
    QSet<QString> ids;
    for (const auto& record : records)
        ids.insert(record["device_id"].text().trimmed());
    // The ids "a", " a" and "" count as 1, while three records with empty ids count as 3.
    ids.remove({});
    return ids.isEmpty() ? records.size() : ids.size();
}

} // namespace jorvex
