/*
 * Builds a request address step by step, where the operators and with() return a longer copy and
 * take() changes the path in place. Beside the real path runs a shape with "*" for each value, and
 * a validity flag that a bad value clears.
 */
#include "core/network/ApiPath.h"

#include "core/network/ApiConfig.h"

namespace jorvex {

namespace {

QString encoded(const QString& value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

} // namespace

ApiPath::ApiPath(const char* route)
{
    appendRoute(route);
}

ApiPath ApiPath::operator/(const char* route) const
{
    auto longer = *this;
    longer.appendRoute(route);
    return longer;
}

ApiPath ApiPath::operator/(const QString& value) const
{
    auto longer = *this;
    longer.path_ += '/' + encoded(value);
    longer.shape_ += "/*";
    // Encoding leaves dots alone, so "." or ".." could lead to another route. Once lost, validity
    // does not return with later segments.
    longer.valid_ = valid_ && !value.isEmpty() && value != "." && value != "..";
    return longer;
}

ApiPath ApiPath::with(const QString& key, const QVariant& value) const
{
    auto longer = *this;
    longer.query_.append({key, value.toString()});
    return longer;
}

QString ApiPath::take(const QString& key)
{
    const auto found = std::ranges::find(query_, key, &std::pair<QString, QString>::first);
    if (found == query_.end())
        return {};
    const auto value = found->second;
    query_.erase(found);
    return value;
}

// The query is encoded here and not in with(), so take() gives back the plain value.
QUrl ApiPath::url() const
{
    QStringList pairs;
    for (const auto& [key, value] : query_)
        pairs.append(encoded(key) + '=' + encoded(value));
    return QUrl(ApiConfig::baseUrl() + path_ + (pairs.isEmpty() ? QString() : '?' + pairs.join('&')));
}

void ApiPath::appendRoute(const char* route)
{
    for (const auto& segment : QString::fromUtf8(route).split('/', Qt::SkipEmptyParts)) {
        path_ += '/' + segment;
        shape_ += '/' + segment;
    }
}

} // namespace jorvex
