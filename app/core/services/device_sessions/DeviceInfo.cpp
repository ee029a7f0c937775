/*
 * Reads the server's device records, reduces them to one per device, and supplies the names, count
 * texts and icon names to show for them. The same ranking decides which duplicate is kept and how
 * the list is sorted. Device types are compared in lower case, and an unknown one gets a general
 * name and icon.
 */
#include "core/services/device_sessions/DeviceInfo.h"

#include "core/async/Clock.h"
#include "core/i18n/AppLanguage.h"
#include "core/i18n/AppLocalizations.h"

namespace jorvex {
namespace {

/// Whether `a` is to be kept over `b`, and listed before it.
bool outranks(const DeviceInfo& a, const DeviceInfo& b)
{
    if (a.isCurrent != b.isCurrent)
        return a.isCurrent;
    if (a.lastActive != b.lastActive)
        return a.lastActive > b.lastActive;
    // The larger id settles equal times, so the result does not depend on the order in which the
    // records came.
    return a.id > b.id;
}

} // namespace

DeviceInfo DeviceInfo::fromJson(const Json& json)
{
    // Read and dropped, but a wrong type still spoils the record.
    json["location"].optString();
    json["created_at"].optString();
    const auto lastActive = json["last_active"].optString();
    const auto parsed = lastActive ? QDateTime::fromString(*lastActive, Qt::ISODateWithMs) : QDateTime();
    // A missing or unreadable time becomes the present, so such a record ranks as recently active.
    return {.id = json["id"].integer(),
            .deviceId = json["device_id"].string(),
            .deviceType = json["device_type"].string(),
            .deviceName = json["device_name"].string(),
            .ip = json["ip"].string(),
            .isCurrent = json["is_current"].boolean(),
            .lastActive = parsed.isValid() ? parsed : Clock::now()};
}

QList<DeviceInfo> dedupeDevices(const QList<DeviceInfo>& devices)
{
    QList<DeviceInfo> kept;
    // Maps a trimmed device id to its position in the kept list. The positions hold because
    // records are only appended or replaced in place; sorting has to wait until the loop is over.
    QHash<QString, qsizetype> byKey;
    for (const auto& device : devices) {
        const auto key = device.deviceId.trimmed();
        if (key.isEmpty())
            continue;
        if (const auto held = byKey.constFind(key); held == byKey.cend()) {
            byKey.insert(key, kept.size());
            kept.append(device);
        } else if (outranks(device, kept[*held])) {
            kept[*held] = device;
        }
    }
    std::ranges::sort(kept, outranks);
    return kept;
}

QString deviceTypeName(const QString& type)
{
    const auto kind = type.toLower();
    static const QHash<QString, QString> plain{{"ios", "iPhone"},
                                               {"android", "Android"},
                                               {"windows", "Windows"},
                                               {"macos", "macOS"},
                                               {"linux", "Linux"}};
    if (plain.contains(kind))
        return plain[kind];
    // This name and the next depend on the interface language, so they are picked on each call and
    // not held in the static table, which is built once.
    if (kind == "web")
        return pickText("网页版", "網頁版", "Web");
    if (kind == "desktop")
        return pickText("桌面版", "桌面版", "Desktop");
    return pickText("未知设备", "未知裝置", "Unknown Device");
}

QString deviceCountText(qsizetype count)
{
    // Only English has a separate singular here; other languages join the number and the same word
    // for 1 as for 3.
    if (count == 1 && currentLanguage() == AppLanguage::en)
        return "1 device";
    return QString::number(count) + ' ' + localized("devices_count");
}

QString deviceTypeIcon(const QString& type)
{
    const auto kind = type.toLower();
    if (kind == "ios")
        return "phone_iphone";
    if (kind == "android")
        return "phone_android";
    if (kind == "web")
        return "language";
    if (kind == "windows" || kind == "macos" || kind == "linux" || kind == "desktop")
        return "computer";
    return "devices";
}

} // namespace jorvex
