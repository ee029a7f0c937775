#pragma once

#include <QString>

#include <optional>

namespace jorvex {

enum class ZunaroQrType { user, group, login };

/// What a personal, group or sign-in QR code carries.
struct ZunaroQrPayload {
    ZunaroQrType type;
    QString id;

    bool operator==(const ZunaroQrPayload&) const = default;
};

std::optional<ZunaroQrPayload> parseZunaroQrPayload(const QString& text);
QString buildUserQrPayload(const QString& id);
QString buildGroupQrPayload(const QString& id);

} // namespace jorvex
