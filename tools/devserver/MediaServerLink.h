#pragma once

#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QTimer>
#include <QUrl>
#include <QWebSocket>

#include <functional>

namespace jorvex::devserver {

/// One signalling connection to the media server, with a session and a handle on its room plug-in, over
/// which the rooms are managed. It mends itself when the media server goes and comes back.
class MediaServerLink : public QObject {
public:
    using Reply = std::function<void(const QJsonObject& data)>;
    static constexpr auto roomPlugin = "janus.plugin.videoroom";

    MediaServerLink(QUrl server, std::function<QString()> token, std::function<void()> ready);
    ~MediaServerLink() override;

    bool isReady() const { return handleId_ != 0; }

    /// The streams that a publisher sends, as the media server lists them to a subscriber ("type",
    /// "feed_mid", ...): a handle of its own subscribes, reads them and goes, without ever answering.
    void publisherStreams(quint64 room, const QString& pin, qint64 feed,
                          std::function<void(QJsonArray)> done);

    /// Sends a request to the room plug-in; the reply's data, or an empty object when it failed or timed out.
    void request(const QJsonObject& body, Reply reply);

private:
    struct Waiting {
        QJsonObject body;
        Reply reply;
        QDateTime since = QDateTime::currentDateTimeUtc();
    };

    void open();
    void send(QJsonObject message, Reply reply);
    void flush();
    void receive(const QString& text);
    void failAll();
    void expireWaiting();

    QUrl server_;
    std::function<QString()> token_;
    std::function<void()> ready_;
    QWebSocket socket_;
    QTimer reconnect_;
    QTimer keepAlive_;
    qint64 sessionId_ = 0;
    qint64 handleId_ = 0;
    QHash<QString, Reply> replies_;
    QList<Waiting> waiting_;
};

} // namespace jorvex::devserver
