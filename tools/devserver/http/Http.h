#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QMap>

#include <optional>

namespace jorvex::devserver {

inline const QString apiBase = QStringLiteral("/api/v1");

/// Thrown by an endpoint to answer with a failure. A code from 400 to 599 is the HTTP status as well. The
/// service writes its messages in Simplified Chinese; clients translate them.
struct Refusal {
    int code = 400;
    QString message = QStringLiteral("参数错误");
    QJsonValue data;
};

/// Refuses unless the condition holds; by default as "invalid parameters".
void require(bool condition, const Refusal& refusal = {});

/// One part of a multipart body.
struct FormPart {
    QString fileName;
    QString contentType;
    QByteArray bytes;
};

/// A request as it came over the wire. Its readers refuse a value of the wrong type.
struct HttpRequest {
    QString method;
    /// From the root, and still percent-encoded.
    QString path;
    QString queryString;
    /// By lower-case name.
    QMap<QByteArray, QByteArray> headers;
    QByteArray body;

    /// Whether this is, for instance, "POST /message/send", "/chat/*" or "GET /uploads/*". The method and
    /// the API's base path may be left out, a final * stands for any rest and one between slashes for one
    /// segment, as in "POST /moment/*/comment".
    bool matches(const QString& pattern) const;

    QByteArray header(const QByteArray& name) const { return headers.value(name.toLower()); }
    QString bearerToken() const;
    QString query(const QString& name) const;
    qint64 queryInteger(const QString& name, qint64 fallback = 0) const;

    /// The JSON body; an empty body is an empty object.
    QJsonObject json() const;
    bool has(const QString& key) const;
    QString text(const QString& key, const QString& fallback = {}) const;
    /// A text that is there and not blank.
    QString requiredText(const QString& key) const;
    qint64 integer(const QString& key, qint64 fallback = 0) const;
    bool flag(const QString& key, bool fallback = false) const;
    QStringList texts(const QString& key) const;
    QJsonObject object(const QString& key) const;

    /// The parts of a multipart body by name.
    QMap<QString, FormPart> form() const;
    /// A part that must be there.
    FormPart part(const QString& name) const;
};

/// An answer. An endpoint just returns its data, an object or an array, or `{}` when there is none.
struct Response {
    Response() : Response(envelope(0, "success")) {}
    Response(const QJsonObject& data) : Response(envelope(0, "success", data)) {}
    Response(const QJsonArray& data) : Response(envelope(0, "success", data)) {}

    static Response envelope(int code, const QString& message, const QJsonValue& data = {});
    /// Bytes without an envelope.
    static Response raw(int status, const QByteArray& body, const QByteArray& contentType = "text/plain");
    /// A download, or the part of it that the request's Range header asks for.
    static Response ranged(const HttpRequest& request, const QByteArray& bytes,
                           const QByteArray& contentType);

    /// The members of the envelope.
    int code() const;
    QString message() const;
    QJsonValue data() const;

    int status = 200;
    QMap<QByteArray, QByteArray> headers;
    QByteArray body;

private:
    Response(int status, const QByteArray& body, const QByteArray& contentType);
};

} // namespace jorvex::devserver
