#pragma once

#include "core/services/media/MediaSession.h"

#include <QTcpServer>

namespace jorvex {

/// Serves a short clip to the video player on the loopback interface while it is being downloaded, so that
/// the token stays in this process. Destroying it stops the download and drops the player's connections.
class ShortStream : public QObject {
public:
    /// Null when the relay does not apply to the video, or cannot be had.
    static Task<std::unique_ptr<ShortStream>> open(MediaSessionRef session, QUrl uri);

    /// A random address on 127.0.0.1.
    QUrl url() const { return "http://" + host() + path_; }

private:
    ShortStream(MediaSessionRef session, QUrl source, const MediaResponse& download);

    Task<> receive(MediaResponsePtr download);
    Task<> retain();
    Task<> serve(QPointer<QTcpSocket> socket);
    Task<> sendBody(QPointer<QTcpSocket> socket, qint64 start, qint64 end);
    Task<QByteArray> readTail(qint64 from);
    void announceChange() { std::exchange(moreData_, {}).complete(); }
    QString host() const { return "127.0.0.1:" + QString::number(server_.serverPort()); }

    const MediaSessionRef session_;
    const QUrl source_;
    const QString extension_;
    const QString path_;
    const QByteArray validator_;
    const qint64 total_;
    QTcpServer server_;
    /// The clip from its first byte, as far as it has arrived.
    QByteArray buffer_;
    bool finished_ = false;
    Completer<> moreData_;
    std::optional<Task<QByteArray>> tail_;
};

/// What a player, or any other process of this machine, asks of the relay.
struct PlayerRequest {
    QByteArray method;
    QByteArray target;
    /// By their names in lower case.
    MediaHeaders headers;
};

PlayerRequest parsePlayerRequest(const QByteArray& head);

struct ByteRange {
    qint64 start = 0;
    /// The last byte that is included.
    qint64 end = 0;

    bool operator==(const ByteRange&) const = default;
};

/// The bytes that a "Range" header asks for; nothing when it is malformed or cannot be satisfied.
std::optional<ByteRange> requestedRange(const QByteArray& header, qint64 total);

} // namespace jorvex
