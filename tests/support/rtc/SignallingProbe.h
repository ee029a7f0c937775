#pragma once

#include <QJsonObject>
#include <QList>
#include <QUrl>
#include <QWebSocket>

namespace jorvex {

/// A bare signalling client of the media server, which tests use to see what the server lets in: each
/// request waits for its answer.
class SignallingProbe {
public:
    SignallingProbe(const QUrl& server, QString token);

    /// Creates a session; the answer's "janus" is "success" or "error" (with "error"."code").
    QJsonObject createSession();
    /// Attaches to the room plug-in of the session made before.
    QJsonObject attach();
    /// A request to the room plug-in: its synchronous answer, or the first event that answers it.
    QJsonObject message(const QJsonObject& body);
    /// Waits for an event of the plug-in whose data has this key, and gives it that value where one is named;
    /// empty when none comes in time. Every message of the session counts, those that came before too, such
    /// as the answers to its own requests: a key that they carry as well needs its value named.
    QJsonObject awaitEvent(const QString& key, const QString& value = {});

    void setToken(QString token) { token_ = std::move(token); }

private:
    QJsonObject send(QJsonObject request);

    QWebSocket socket_;
    QString token_;
    qint64 session_ = 0;
    qint64 handle_ = 0;
    QList<QJsonObject> received_;
};

} // namespace jorvex
