#pragma once

#include <QString>

// Internal user ids and UUIDs never appear on screen as names or ids.
namespace jorvex {

bool isInternalUserIdentifier(const QString& value);
/// The trimmed value; empty when it is blank, "null" or an internal identifier.
QString publicIdentityValue(const QString& value);
QString publicDisplayName(const QString& value, const QString& fallback);
/// The user's public short id of six digits; empty for anything else.
QString publicCloudId(const QString& value);

} // namespace jorvex
