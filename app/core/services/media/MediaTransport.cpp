/*
 * Wraps a network reply as a coroutine-style response: wait for the status with answered(), then
 * take the body in pieces with next(), or whole through pour(), readAll() or saveAs(). Reply
 * signals merely wake the waiting coroutine, which then looks at the reply's state itself.
 * Timeouts, cancellation and the session's end all go through abort(), whose reason is thrown at
 * the next step of the waiting loop. A body counts as complete only when its size agrees with what
 * the headers announced.
 */
#include "core/services/media/MediaTransport.h"

#include <QScopeGuard>

namespace jorvex {
namespace {

using Kind = MediaError::Kind;

/// How far the network may run ahead of the reader.
constexpr qint64 readAhead = MiB;

QNetworkRequest networkRequest(const HttpTransport& network, const MediaRequest& request)
{
    auto wire = network.request(request.url);
    // HTTP/2 replies ignore the read-ahead limit, and a compressed body would not match its length.
    wire.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    wire.setRawHeader("Accept-Encoding", "identity");
    wire.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                      request.followRedirects ? QNetworkRequest::NoLessSafeRedirectPolicy
                                              : QNetworkRequest::ManualRedirectPolicy);
    wire.setMaximumRedirectsAllowed(5);
    if (!request.json.isEmpty())
        wire.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    // The request's own headers are set last and replace a default of the same name.
    for (const auto& [name, value] : request.headers.asKeyValueRange())
        wire.setRawHeader(name, value);
    return wire;
}

/// The size of the file that a 206 answer covers from its first byte to its last.
qint64 wholeRangeSize(const QByteArray& contentRange)
{
    // "bytes 0-999/1000" gives 1000, while "bytes 0-499/1000" throws. Eighteen digits at most keep
    // both numbers within a qint64.
    static const QRegularExpression fromStart(R"(^bytes 0-(\d{1,18})/(\d{1,18})$)");
    const auto match = fromStart.match(QString::fromLatin1(contentRange));
    const auto total = match.captured(2).toLongLong();
    if (!match.hasMatch() || match.captured(1).toLongLong() + 1 != total)
        throw MediaError(Kind::transfer, "Incomplete media range");
    return total;
}

} // namespace

MediaResponse::MediaResponse(HttpTransport& network, const MediaRequest& request)
    : accepted_(request.accepted),
      followsRedirects_(request.followRedirects),
      answerTimeout_(request.answerTimeout),
      receiveTimeout_(request.receiveTimeout)
{
    const auto wire = networkRequest(network, request);
    reply_ =
        request.json.isEmpty() ? network.manager().get(wire) : network.manager().post(wire, request.json);
    reply_->setReadBufferSize(readAhead);

    const auto wake = [this] { wake_.complete(); };
    connect(reply_, &QNetworkReply::metaDataChanged, this, wake);
    connect(reply_, &QNetworkReply::readyRead, this, wake);
    connect(reply_, &QNetworkReply::finished, this, wake);

    const auto cancel = [this] { abort({Kind::cancelled, "Media request cancelled"}); };
    // The reply can be destroyed from outside, for instance along with its network manager;
    // without this a waiting coroutine would sleep until its timeout.
    connect(reply_, &QObject::destroyed, this, cancel);
    request.cancel.onCancel(this, cancel);
    // This deadline runs on while the body is read, unlike the silence limit, which starts anew
    // with each wait.
    if (request.deadline)
        deadline_.once(*request.deadline, [this] { abort({Kind::transfer, "Media request timed out"}); });
}

MediaResponse::~MediaResponse()
{
    if (!reply_)
        return;
    // Disconnected first, so that releasing the reply cannot call back into a half-destroyed
    // object.
    reply_->disconnect(this);
    releaseReply(*reply_);
}

void MediaResponse::abort(const MediaError& reason)
{
    // The first reason stands. It is stored before the wake-up so that the resumed loop finds it,
    // and later calls change nothing.
    if (failure_)
        return;
    failure_ = reason;
    wake_.complete();
    if (reply_) {
        reply_->disconnect(this);
        releaseReply(*std::exchange(reply_, nullptr));
    }
}

void MediaResponse::throwIfAborted() const
{
    if (failure_)
        throw *failure_;
}

// Waits for one sign of life, or aborts when none comes within the limit. Callers look at the
// reply before each call, so a signal that came earlier is not missed when wake_ is reset.
Task<> MediaResponse::activity(Duration limit)
{
    wake_ = {};
    silence_.once(limit, [this] { abort({Kind::transfer, "Media request timed out"}); });
    co_await wake_.task();
    silence_.stop();
}

Task<> MediaResponse::answered()
{
    for (;; co_await activity(answerTimeout_)) {
        throwIfAborted();
        status_ = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // While redirects are followed, a 302 is a step on the way and the loop waits on.
        // Otherwise it is the final status and is refused below unless the request accepts it.
        const bool isBeingRedirected = followsRedirects_ && status_ / 100 == 3;
        if (reply_->isFinished() || (status_ != 0 && !isBeingRedirected))
            break;
    }
    // No status at all means the exchange failed before any HTTP answer arrived.
    if (status_ == 0)
        throw MediaError(Kind::transfer, QString("Media request failed (%1)").arg(int(reply_->error())));
    if (!accepted_.contains(status_))
        throw MediaError(Kind::refused, QString("Media request answered %1").arg(status_), status_);
    // Names are stored in lower case because the lookups here use that form.
    for (const auto& [name, value] : reply_->rawHeaderPairs())
        headers_.insert(name.toLower(), value);
}

qint64 MediaResponse::length() const
{
    bool isNumber = false;
    const auto length = header("content-length").toLongLong(&isNumber);
    return isNumber && length >= 0 ? length : -1;
}

Task<QByteArray> MediaResponse::next()
{
    for (;; co_await activity(receiveTimeout_)) {
        throwIfAborted();
        // Bytes come before the finished test, so whatever is still buffered is handed out before
        // the end or an error is reported. An empty result therefore means the body ended without
        // an error.
        if (reply_->bytesAvailable() > 0)
            co_return reply_->readAll();
        if (reply_->isFinished())
            break;
    }
    if (reply_->error() != QNetworkReply::NoError)
        throw MediaError(Kind::transfer, "Incomplete media");
    co_return QByteArray();
}

Task<> MediaResponse::pour(qint64 limit, std::function<void(const QByteArray&)> sink)
{
    const auto expected = length();
    const auto rangeSize = status_ == 206 ? wholeRangeSize(header("content-range")) : -1;
    qint64 received = 0;
    // With a limit of 100, an announced length of 200 fails before anything is read. With no
    // length, pieces of 60 and 60 pass the first to the sink, withhold the second and then fail.
    while (std::max(expected, received) <= limit) {
        const auto piece = co_await next();
        if (piece.isEmpty()) {
            // A missing length or range is -1 and is not compared. An announced 10 bytes that end
            // after 8 are an error, not a short file.
            if ((expected >= 0 && received != expected) || (rangeSize >= 0 && received != rangeSize))
                throw MediaError(Kind::transfer, "Incomplete media");
            co_return;
        }
        received += piece.size();
        if (received <= limit)
            sink(piece);
    }
    throw MediaError(Kind::format, "Media too large");
}

Task<QByteArray> MediaResponse::readAll(qint64 limit)
{
    QByteArray body;
    co_await pour(limit, [&body](const QByteArray& piece) { body += piece; });
    co_return body;
}

Task<> MediaResponse::saveAs(QString path, qint64 limit, ByteProgress progress)
{
    const MediaError unwritable(Kind::file, "Media could not be written");
    QFile file(path);
    // Opening truncates a file that already exists. Unbuffered writing lets a failed write show at
    // the piece that caused it, not at some later flush.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw unwritable;
    // Removes the partial file on every way out until dismissed, including exceptions from the
    // network, the size checks or the progress callback. It is declared after the file and so runs
    // while that still exists.
    auto discard = qScopeGuard([&file] { file.remove(); });
    co_await pour(limit, [&](const QByteArray& piece) {
        if (file.write(piece) != piece.size())
            throw unwritable;
        if (progress)
            progress(file.pos(), length());
    });
    discard.dismiss();
}

// The caller gets a response whose status is already accepted. If answered() throws, the response
// is destroyed here and its reply released.
Task<MediaResponsePtr> openMedia(HttpTransport* network, MediaRequest request)
{
    auto response = std::make_unique<MediaResponse>(*network, request);
    co_await response->answered();
    co_return std::move(response);
}

bool isStorable(const MediaHeaders& headers)
{
    return !headers.value("cache-control").toLower().contains("no-store");
}

} // namespace jorvex
