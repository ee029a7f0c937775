#include "core/utils/PublicIdentity.h"

#include <QRegularExpression>

namespace jorvex {

bool isInternalUserIdentifier(const QString& value)
{
    static const QRegularExpression pattern(R"(^(?:[0-9a-f]{8}(?:-[0-9a-f]{4}){3}-[0-9a-f]{12})"
                                            R"(|[0-9a-f]{32})"
                                            R"(|uuid\s*[:=#-]?\s*[0-9a-f-]{32,36})"
                                            R"(|u(?:ser)?[ _-]?id\s*[:=#-]?\s*\d+)$)",
                                            QRegularExpression::CaseInsensitiveOption);
    return value.trimmed().contains(pattern);
}

QString publicIdentityValue(const QString& value)
{
    const auto trimmed = value.trimmed();
    const bool hidden =
        trimmed.compare("null", Qt::CaseInsensitive) == 0 || isInternalUserIdentifier(trimmed);
    return hidden ? QString() : trimmed;
}

QString publicDisplayName(const QString& value, const QString& fallback)
{
    const auto name = publicIdentityValue(value);
    return name.isEmpty() ? fallback : name;
}

QString publicCloudId(const QString& value)
{
    static const QRegularExpression sixDigits(R"(^\d{6}$)");
    const auto trimmed = value.trimmed();
    return trimmed.contains(sixDigits) ? trimmed : QString();
}

} // namespace jorvex
