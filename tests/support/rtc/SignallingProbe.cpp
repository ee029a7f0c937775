/*
 * Speaks the Janus protocol over one WebSocket. Incoming messages pile up in received_ and are
 * never removed; send() and awaitEvent() wait by searching that list again and again. The ids flow
 * from one step to the next, so createSession() has to come before attach(), and attach() before
 * message().
 */
#include "support/rtc/SignallingProbe.h"

#include "support/Testing.h"

#include <QJsonDocument>
#include <QNetworkRequest>

namespace jorvex {

SignallingProbe::SignallingProbe(const QUrl& server, QString token) : token_(std::move(token))
{
    QObject::connect(&socket_, &QWebSocket::textMessageReceived, [this](const QString& text) {
        // Text that is no JSON object is stored as an empty object, which matches no search.
        received_.append(QJsonDocument::fromJson(text.toUtf8()).object());
    });
    QNetworkRequest request(server);
    request.setRawHeader("Sec-WebSocket-Protocol", "janus-protocol");
    socket_.open(request);
    if (!waitUntil([&] { return socket_.state() == QAbstractSocket::ConnectedState; }, 5s))
        throw std::runtime_error("the media server does not take signalling");
}

QJsonObject SignallingProbe::createSession()
{
    const auto answer = send({{"janus", "create"}});
    // A refusal carries no id, which leaves 0 here, and send() then omits "session_id".
    session_ = answer["data"]["id"].toInteger();
    return answer;
}

QJsonObject SignallingProbe::attach()
{
    const auto answer = send({{"janus", "attach"}, {"plugin", "janus.plugin.videoroom"}});
    handle_ = answer["data"]["id"].toInteger();
    return answer;
}

QJsonObject SignallingProbe::message(const QJsonObject& body)
{
    return send({{"janus", "message"}, {"handle_id", handle_}, {"body", body}});
}

QJsonObject SignallingProbe::awaitEvent(const QString& key, const QString& value)
{
    QJsonObject found;
    waitUntil(
        [&] {
            // The loop runs to the end, so the latest match wins. The whole message is returned,
            // not just its data.
            for (const auto& message : std::as_const(received_)) {
                const auto data = message["plugindata"]["data"].toObject();
                if (data.contains(key) && (value.isEmpty() || data[key] == value))
                    found = message;
            }
            return !found.isEmpty();
        },
        5s);
    return found;
}

QJsonObject SignallingProbe::send(QJsonObject request)
{
    // Shared by all probes of the process, so that no transaction name occurs twice.
    static int next = 0;
    const auto transaction = QString("probe-%1").arg(++next);
    request["transaction"] = transaction;
    if (!token_.isEmpty())
        request["token"] = token_;
    if (session_)
        request["session_id"] = session_;
    socket_.sendTextMessage(QString::fromUtf8(QJsonDocument(request).toJson(QJsonDocument::Compact)));
    QJsonObject answer;
    waitUntil(
        [&] {
            for (const auto& message : std::as_const(received_)) {
                // Janus may acknowledge a plug-in request first and send the result later under
                // the same transaction; the "ack" is not the answer.
                if (message["transaction"] == transaction && message["janus"] != "ack")
                    answer = message;
            }
            return !answer.isEmpty();
        },
        5s);
    // Empty when no answer came within five seconds.
    return answer;
}

} // namespace jorvex
