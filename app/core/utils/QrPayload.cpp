#include "core/utils/QrPayload.h"

#include <QHash>
#include <QUrl>

namespace jorvex {

std::optional<ZunaroQrPayload> parseZunaroQrPayload(const QString& text)
{
    static const QHash<QString, ZunaroQrType> kinds{
        {"user", ZunaroQrType::user}, {"group", ZunaroQrType::group}, {"login", ZunaroQrType::login}};

    const QUrl url(text.trimmed());
    if (!url.isValid() || url.scheme() != "zunaro" || !kinds.contains(url.host()))
        return std::nullopt;
    const auto segment = url.path(QUrl::FullyEncoded).section('/', 1, 1);
    const auto id = QUrl::fromPercentEncoding(segment.toUtf8()).trimmed();
    if (id.isEmpty())
        return std::nullopt;
    return ZunaroQrPayload{kinds.value(url.host()), id};
}

QString buildUserQrPayload(const QString& id)
{
    return "zunaro://user/" + id;
}

QString buildGroupQrPayload(const QString& id)
{
    return "zunaro://group/" + id;
}

} // namespace jorvex
