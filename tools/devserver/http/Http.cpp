/*
 * Reads typed values out of an HTTP request and builds the answers to it. The readers funnel their
 * checks through require(), which throws a Refusal, so callers need no error handling of their
 * own. The JSON readers build on json(), which parses the body anew on each call; part() likewise
 * repeats form(). Response wraps data in an envelope or sends raw bytes, and its accessors parse
 * the envelope back from the body.
 */
#include "tools/devserver/http/Http.h"

#include <QJsonDocument>
#include <QRegularExpression>
#include <QUrl>

namespace jorvex::devserver {
namespace {

/// A member of the JSON body, which is null when missing and otherwise must be of the type.
QJsonValue member(const HttpRequest& request, const QString& key, QJsonValue::Type type)
{
    const auto value = request.json().value(key);
    require(value.isUndefined() || value.isNull() || value.type() == type);
    return value;
}

// Gives the first group of the match, or an empty text when nothing matches. Case is ignored, as
// header names and the Bearer scheme require.
QString captured(const QString& text, const QString& pattern)
{
    return QRegularExpression(pattern, QRegularExpression::CaseInsensitiveOption).match(text).captured(1);
}

/// A * that ends the pattern stands for any rest; one between slashes, for exactly one segment.
bool pathMatches(const QString& path, const QString& wanted)
{
    const auto pieces = wanted.split('/');
    const auto segments = path.split('/');
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        const auto& piece = pieces[i];
        const bool last = i == pieces.size() - 1;
        if (last && piece.endsWith('*'))
            return i < segments.size() && segments[i].startsWith(piece.chopped(1));
        if (i >= segments.size() || (piece == "*" ? segments[i].isEmpty() : segments[i] != piece))
            return false;
    }
    // Refuses a path that goes on after the pattern ends, such as "/user/me/x" for "/user/me".
    return pieces.size() == segments.size();
}

} // namespace

void require(bool condition, const Refusal& refusal)
{
    if (!condition)
        throw refusal;
}

bool HttpRequest::matches(const QString& pattern) const
{
    // A pattern without a space has no method and fits them all. The method is compared with case,
    // so it must be in capitals.
    if (pattern.contains(' ') && pattern.section(' ', 0, 0) != method)
        return false;
    const auto wanted = pattern.section(' ', -1);
    // "POST /message/send" thus matches both "/message/send" and "/api/v1/message/send".
    return pathMatches(path, wanted) || pathMatches(path, apiBase + wanted);
}

QString HttpRequest::bearerToken() const
{
    return captured(header("Authorization"), "^Bearer (.+)$");
}

QString HttpRequest::query(const QString& name) const
{
    // The query is split before it is decoded, so an encoded & or = stays within its value.
    // Likewise + becomes a space before decoding, which keeps %2B a plus. The first of several
    // equal names wins.
    for (const auto& pair : queryString.split('&')) {
        if (pair.section('=', 0, 0) == name)
            return QUrl::fromPercentEncoding(pair.section('=', 1).replace('+', ' ').toUtf8());
    }
    return {};
}

qint64 HttpRequest::queryInteger(const QString& name, qint64 fallback) const
{
    const auto value = query(name);
    bool isNumber = false;
    const auto number = value.toLongLong(&isNumber);
    // Missing and empty values give the fallback. Other text that is no 64-bit integer, including
    // one too large, is refused.
    require(isNumber || value.isEmpty());
    return isNumber ? number : fallback;
}

QJsonObject HttpRequest::json() const
{
    const auto document = QJsonDocument::fromJson(body);
    // An empty body parses to a null document, whose object is empty. Malformed JSON and a
    // top-level array are refused.
    require(body.isEmpty() || document.isObject());
    return document.object();
}

// A member that is explicitly null counts as missing, as it does for the typed readers.
bool HttpRequest::has(const QString& key) const
{
    const auto value = json().value(key);
    return !value.isUndefined() && !value.isNull();
}

QString HttpRequest::text(const QString& key, const QString& fallback) const
{
    return member(*this, key, QJsonValue::String).toString(fallback);
}

// Blankness is tested on a trimmed copy, but the text comes back with its spaces: " a " stays " a
// ".
QString HttpRequest::requiredText(const QString& key) const
{
    const auto value = text(key);
    require(!value.trimmed().isEmpty());
    return value;
}

qint64 HttpRequest::integer(const QString& key, qint64 fallback) const
{
    // A JSON number may have a fraction. 2.5 passes the type check but is no integer, so the
    // fallback is returned.
    return member(*this, key, QJsonValue::Double).toInteger(fallback);
}

bool HttpRequest::flag(const QString& key, bool fallback) const
{
    return member(*this, key, QJsonValue::Bool).toBool(fallback);
}

QStringList HttpRequest::texts(const QString& key) const
{
    QStringList values;
    // A missing array gives an empty list, while a single item that is no string refuses the whole
    // request.
    for (const auto& item : member(*this, key, QJsonValue::Array).toArray()) {
        require(item.isString());
        values.append(item.toString());
    }
    return values;
}

QJsonObject HttpRequest::object(const QString& key) const
{
    return member(*this, key, QJsonValue::Object).toObject();
}

QMap<QString, FormPart> HttpRequest::form() const
{
    const auto boundary =
        captured(header("Content-Type"), R"re(^multipart/form-data;.*boundary="?([^";]+))re");
    require(!boundary.isEmpty());
    const QByteArray opening = "--" + boundary.toUtf8();
    // The line break before a boundary belongs to the delimiter, not to the part, so a file's
    // bytes come out without two extra ones at the end.
    const QByteArray delimiter = "\r\n" + opening;

    QMap<QString, FormPart> parts;
    auto position = body.indexOf(opening);
    require(position >= 0);
    // Position stands just behind a boundary. Two dashes there mark the end of the form; otherwise
    // a part follows. A body cut off early has no further delimiter and is refused below, so the
    // loop ends.
    for (position += opening.size(); body.mid(position, 2) != "--";) {
        const auto headEnd = body.indexOf("\r\n\r\n", position);
        const auto end = body.indexOf(delimiter, headEnd + 4);
        require(headEnd >= 0 && end >= 0);
        const auto head = QString::fromUtf8(body.mid(position, headEnd - position));
        // The semicolon before "name" keeps this pattern from matching inside "filename". When two
        // parts share a name, the later one replaces the earlier.
        parts.insert(captured(head, R"re(; *name="([^"]*)")re"),
                     {captured(head, R"re(; *filename="([^"]*)")re"),
                      captured(head, R"(\nContent-Type: *([^\r]+))"),
                      body.mid(headEnd + 4, end - headEnd - 4)});
        position = end + delimiter.size();
    }
    return parts;
}

FormPart HttpRequest::part(const QString& name) const
{
    const auto parts = form();
    require(parts.contains(name));
    return parts[name];
}

Response::Response(int status, const QByteArray& body, const QByteArray& contentType)
    : status(status), headers{{"Content-Type", contentType}}, body(body)
{
}

Response Response::envelope(int code, const QString& message, const QJsonValue& data)
{
    QJsonObject envelope{{"code", code}, {"message", message}};
    if (!data.isNull())
        envelope["data"] = data;
    // A code of 422 is the HTTP status too, while 0 or 1001 travels with status 200 and shows only
    // in the envelope.
    return raw(code >= 400 && code < 600 ? code : 200, QJsonDocument(envelope).toJson(QJsonDocument::Compact),
               "application/json; charset=utf-8");
}

Response Response::raw(int status, const QByteArray& body, const QByteArray& contentType)
{
    return {status, body, contentType};
}

Response Response::ranged(const HttpRequest& request, const QByteArray& bytes, const QByteArray& contentType)
{
    // Matches "bytes=5-9", "bytes=5-" and "bytes=-5". With anything else, such as a list of
    // ranges, the whole content is sent with status 200.
    static const QRegularExpression singleRange(R"(^bytes=(?:(\d+)-(\d*)|-(\d+))$)");
    auto response = raw(200, bytes, contentType);
    response.headers["Accept-Ranges"] = "bytes";
    const auto range = singleRange.match(request.header("Range"));
    if (!range.hasMatch())
        return response;

    const qint64 size = bytes.size();
    // For 1000 bytes, "bytes=-200" gives 800 to 999, and "bytes=900-5000" is cut to 900 to 999. A
    // suffix longer than the content starts at 0.
    const auto first = range.hasCaptured(3) ? std::max<qint64>(0, size - range.captured(3).toLongLong())
                                            : range.captured(1).toLongLong();
    const auto last = range.capturedLength(2) ? std::min(size - 1, range.captured(2).toLongLong()) : size - 1;
    const bool satisfiable = first <= last;
    response.status = satisfiable ? 206 : 416;
    response.body = satisfiable ? bytes.mid(first, last - first + 1) : QByteArray();
    const auto span = satisfiable ? QString("%1-%2").arg(first).arg(last) : "*";
    response.headers["Content-Range"] = QString("bytes %1/%2").arg(span).arg(size).toUtf8();
    return response;
}

int Response::code() const
{
    // A body that is no envelope has no "code", so the HTTP status stands in for it.
    return QJsonDocument::fromJson(body)["code"].toInt(status);
}

QString Response::message() const
{
    return QJsonDocument::fromJson(body)["message"].toString();
}

QJsonValue Response::data() const
{
    return QJsonDocument::fromJson(body)["data"];
}

} // namespace jorvex::devserver
