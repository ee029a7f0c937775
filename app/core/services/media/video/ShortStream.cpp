#include "core/services/media/video/ShortStream.h"

#include "core/async/Await.h"
#include "core/services/media/MediaReference.h"
#include "core/services/media/PrivateMedia.h"
#include "core/services/media/video/ClipPool.h"
#include "core/utils/Log.h"
#include "core/utils/Text.h"

#include <QTcpSocket>

namespace jorvex {
namespace {

constexpr qint64 tailSize = MiB;
/// The tail is fetched apart only while the download is further than this from it.
constexpr qint64 tailDistance = 256 * KiB;
constexpr qint64 longestHead = 16 * KiB;
constexpr qint64 pieceSize = 256 * KiB;

/// Abandoned, like whoever awaits it, when the player hangs up first.
Task<PlayerRequest> readRequest(QTcpSocket* socket)
{
    QByteArray head = socket->read(longestHead);
    while (!head.contains("\r\n\r\n")) {
        if (head.size() >= longestHead)
            co_return PlayerRequest();
        co_await signalled(socket, &QTcpSocket::readyRead);
        head += socket->read(longestHead);
    }
    co_return parsePlayerRequest(head);
}

/// Writes no faster than the player reads, so that the clip is not copied into the socket's buffer.
Task<> write(QTcpSocket* socket, QByteArray bytes)
{
    socket->write(bytes);
    while (socket->bytesToWrite() > pieceSize)
        co_await signalled(socket, &QTcpSocket::bytesWritten);
}

QByteArray responseHead(const QByteArray& status, qint64 length, QByteArrayList headers = {})
{
    headers << "content-length: " + QByteArray::number(length) << "connection: close";
    return "HTTP/1.1 " + status + "\r\n" + headers.join("\r\n") + "\r\n\r\n";
}

QByteArray contentRange(ByteRange range, qint64 total)
{
    return QString("bytes %1-%2/%3").arg(range.start).arg(range.end).arg(total).toLatin1();
}

} // namespace

PlayerRequest parsePlayerRequest(const QByteArray& head)
{
    const auto lines = head.left(head.indexOf("\r\n\r\n")).split('\n');
    const auto words = lines.first().split(' ');
    PlayerRequest request{words.value(0), words.value(1)};
    for (const auto& line : lines.mid(1)) {
        const auto colon = line.indexOf(':');
        request.headers.insert(line.left(colon).toLower(), line.mid(colon + 1).trimmed());
    }
    return request;
}

std::optional<ByteRange> requestedRange(const QByteArray& header, qint64 total)
{
    static const QRegularExpression singleRange(R"(^bytes=(\d*)-(\d*)$)");
    const auto match = singleRange.match(QString::fromLatin1(header));
    bool hasFirst = false;
    bool hasLast = false;
    const auto first = match.captured(1).toLongLong(&hasFirst);
    const auto last = match.captured(2).toLongLong(&hasLast);

    ByteRange range{hasFirst ? first : std::max<qint64>(total - last, 0), total - 1};
    if (hasFirst && hasLast)
        range.end = std::min(range.end, last);
    return range.start <= range.end ? std::optional(range) : std::nullopt;
}

Task<std::unique_ptr<ShortStream>> ShortStream::open(MediaSessionRef session, QUrl uri)
{
    if (!PrivateMedia::isStreamCandidate(uri) || clipMediaType(extensionOf(uri.path())).isEmpty())
        co_return nullptr;

    const Completer<> ended;
    session->attached<ClipPool>().noteDownload(uri, ended.task());
    auto endNow = qScopeGuard([ended] { ended.complete(); });
    MediaResponsePtr download;
    try {
        download = co_await session->request({.url = uri,
                                              .headers = {{"x-video-revalidate", "1"}, {"range", "bytes=0-"}},
                                              .answerTimeout = 6s,
                                              .receiveTimeout = 10s});
    } catch (const MediaError&) {
        co_return nullptr;
    }
    if (!canKeepClip(download->headers(), download->length()))
        co_return nullptr;

    std::unique_ptr<ShortStream> relay(new ShortStream(session, uri, *download));
    if (!relay->server_.listen(QHostAddress::LocalHost))
        co_return nullptr;
    endNow.dismiss();
    relay->receive(std::move(download)).whenDone([ended] { ended.complete(); });
    co_return std::move(relay);
}

ShortStream::ShortStream(MediaSessionRef session, QUrl source, const MediaResponse& download)
    : session_(std::move(session)),
      source_(std::move(source)),
      extension_(extensionOf(source_.path())),
      path_('/' + newUuid() + "/clip." + extension_),
      validator_(download.header("etag")),
      total_(download.length())
{
    buffer_.reserve(total_);
    connect(&server_, &QTcpServer::newConnection, this, [this] {
        while (auto* socket = server_.nextPendingConnection()) {
            socket->setReadBufferSize(longestHead);
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            serve(socket);
        }
    });
}

Task<> ShortStream::receive(MediaResponsePtr download)
{
    try {
        co_await download->pour(total_, [this](const QByteArray& piece) {
            buffer_ += piece;
            announceChange();
        });
        co_await retain();
    } catch (const MediaError& error) {
        logLine("Video") << "Clip not kept:" << error.what();
    }
    finished_ = true;
    announceChange();
}

Task<> ShortStream::retain()
{
    auto clip = Clip::create(extension_);
    clip.bytes = total_;
    clip.tag = validator_;
    const bool written = co_await inBackground([clip, bytes = buffer_] {
        QFile file(clip.file);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
    });
    if (written)
        returnClip(*session_, source_, clip);
}

Task<> ShortStream::serve(QPointer<QTcpSocket> socket)
{
    const auto request = co_await readRequest(socket);
    // A web page that guessed the port would send an origin, or a host name of its own.
    const bool isPlayer = request.target == path_ && request.headers.value("host") == host() &&
                          !request.headers.contains("origin") &&
                          (request.method == "GET" || request.method == "HEAD");
    const bool isPartial = request.headers.contains("range");
    const auto range = requestedRange(request.headers.value("range", "bytes=0-"), total_);

    if (!isPlayer || !session_->isLive()) {
        socket->write(responseHead("404 Not Found", 0));
    } else if (!range) {
        socket->write(responseHead("416 Range Not Satisfiable", 0,
                                   {"content-range: bytes */" + QByteArray::number(total_)}));
    } else {
        QByteArrayList headers{"accept-ranges: bytes", "cache-control: no-store",
                               "content-type: " + clipMediaType(extension_)};
        if (isPartial)
            headers << "content-range: " + contentRange(*range, total_);
        socket->write(responseHead(isPartial ? "206 Partial Content" : "200 OK",
                                   range->end - range->start + 1, headers));
        if (request.method == "GET")
            co_await sendBody(socket, range->start, range->end);
    }
    if (socket)
        socket->disconnectFromHost();
}

Task<> ShortStream::sendBody(QPointer<QTcpSocket> socket, qint64 start, qint64 end)
{
    // Players read the index at the end of a clip before they start.
    const auto tailStart = total_ - tailSize;
    if (start >= tailStart && buffer_.size() + tailDistance < tailStart && !finished_) {
        if (!tail_)
            tail_ = readTail(tailStart);
        if (const auto tail = co_await *tail_; !tail.isEmpty() && socket && session_->isLive()) {
            socket->write(tail.mid(start - tailStart, end - start + 1));
            co_return;
        }
    }

    while (start <= end && socket && session_->isLive()) {
        if (start < buffer_.size()) {
            const auto piece =
                buffer_.sliced(start, std::min({end + 1, start + pieceSize, qint64(buffer_.size())}) - start);
            start += piece.size();
            co_await write(socket, piece);
        } else if (finished_) {
            co_return;
        } else {
            co_await moreData_.task();
        }
    }
}

Task<QByteArray> ShortStream::readTail(qint64 from)
{
    try {
        const auto response =
            co_await session_->request({.url = source_,
                                        .headers = {{"range", "bytes=" + QByteArray::number(from) + '-'},
                                                    {"if-range", validator_},
                                                    {"x-video-revalidate", "1"}},
                                        .accepted = {206},
                                        .answerTimeout = 3s,
                                        .receiveTimeout = 3s});
        if (response->header("etag") != validator_ || !isStorable(response->headers()) ||
            response->header("content-range") != contentRange({from, total_ - 1}, total_))
            co_return QByteArray();

        QByteArray tail;
        while (!finished_ && tail.size() <= total_ - from) {
            const auto piece = co_await response->next();
            if (piece.isEmpty())
                co_return tail.size() == total_ - from ? tail : QByteArray();
            tail += piece;
        }
    } catch (const MediaError&) {
        // The player gets the tail when the download reaches it.
    }
    co_return QByteArray();
}

} // namespace jorvex
