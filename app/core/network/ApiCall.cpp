/*
 * Builds JSON requests together with their retry policy and turns them into what goes over the
 * wire. The overloads that take a body end in the one that takes bytes. Address, token and
 * language are filled in only by toSend, on a copy, so a replay picks up a renewed token while the
 * stored request stays as it was.
 */
#include "core/network/ApiCall.h"

#include "core/i18n/AppLanguage.h"

namespace jorvex {

ApiCall ApiCall::json(const QByteArray& method, const ApiPath& path, const RequestOptions& options,
                      QByteArray body, const Json& members)
{
    HttpRequest request{.method = method, .body = std::move(body), .cancel = options.cancel};
    request.headers.insert("Content-Type", "application/json");
    return {path, request, jsonRetryPolicy(method, path.path(), members, options.repeatable),
            options.skipAuthRecovery};
}

ApiCall ApiCall::json(const QByteArray& method, const ApiPath& path, const QJsonValue& body,
                      const RequestOptions& options)
{
    const bool sent = body.isObject() || body.isArray();
    return json(method, path, options, sent ? toJsonBytes(body) : QByteArray(), body);
}

ApiCall ApiCall::json(const QByteArray& method, const ApiPath& path, const OrderedJson& body,
                      const RequestOptions& options)
{
    auto bytes = body.toBytes();
    // Read before the bytes are moved away; bytes that do not parse give the retry policy an empty
    // Json.
    const auto members = Json::tryParse(bytes).value_or(Json());
    return json(method, path, options, std::move(bytes), members);
}

HttpRequest ApiCall::toSend(const QString& token) const
{
    auto sent = request;
    sent.url = path.url();
    // simplified() trims the token and turns line breaks into spaces, which would otherwise end
    // the header early.
    if (!token.isEmpty())
        sent.headers.insert("Authorization", "Bearer " + token.toUtf8().simplified());
    // So that texts that the server writes for people, such as the agreements, come in the user's language.
    sent.headers.insert("Accept-Language", languageCode(currentLanguage()).replace('_', '-').toLatin1());
    return sent;
}

} // namespace jorvex
