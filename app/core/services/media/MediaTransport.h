#pragma once

#include "core/network/HttpTransport.h"
#include "core/services/media/MediaError.h"

#include <QNetworkReply>

namespace jorvex {

/// Header values by lower-case name.
using MediaHeaders = QHash<QByteArray, QByteArray>;

struct MediaRequest {
    QUrl url;
    MediaHeaders headers;
    /// With a body the request is a POST of JSON, otherwise a GET.
    QByteArray json;
    QList<int> accepted{200, 206};
    /// Only for requests that carry no token.
    bool followRedirects = false;
    /// The longest silence before the headers, and between two pieces of the body.
    Duration answerTimeout = 15s;
    Duration receiveTimeout = 60s;
    /// The limit for the whole exchange.
    std::optional<Duration> deadline;
    CancelToken cancel;
};

/// An HTTP answer whose body is read piece by piece, so that only a small part of it is in memory at a
/// time. Dropping it ends the exchange. Whatever goes wrong is thrown as a MediaError.
class MediaResponse : public QObject {
public:
    /// Sends the request.
    MediaResponse(HttpTransport& network, const MediaRequest& request);
    ~MediaResponse() override;

    /// Ends when the headers have arrived with an accepted status.
    Task<> answered();
    int status() const { return status_; }
    /// Where the answer came from, after any redirects.
    QUrl url() const { return reply_ ? reply_->url() : QUrl(); }
    const MediaHeaders& headers() const { return headers_; }
    QByteArray header(const QByteArray& name) const { return headers_.value(name); }
    /// The announced length of the body, or -1.
    qint64 length() const;

    /// The next piece of the body as it comes; empty at the end.
    Task<QByteArray> next();
    /// Hands on a whole file of at most `limit` bytes, checking it against the announced length and range.
    Task<> pour(qint64 limit, std::function<void(const QByteArray&)> sink);
    Task<QByteArray> readAll(qint64 limit);
    /// Leaves no file behind when it fails.
    Task<> saveAs(QString path, qint64 limit, ByteProgress progress = {});

    /// Makes the present and every later wait fail.
    void abort(const MediaError& reason);

private:
    Task<> activity(Duration limit);
    void throwIfAborted() const;

    QPointer<QNetworkReply> reply_;
    QList<int> accepted_;
    bool followsRedirects_;
    Duration answerTimeout_;
    Duration receiveTimeout_;
    int status_ = 0;
    MediaHeaders headers_;
    std::optional<MediaError> failure_;
    Completer<> wake_;
    Timer silence_;
    Timer deadline_;
};

using MediaResponsePtr = std::unique_ptr<MediaResponse>;

/// Sends a request outside any session, and waits for its headers.
Task<MediaResponsePtr> openMedia(HttpTransport* network, MediaRequest request);

/// Whether the server allows the body to be kept.
bool isStorable(const MediaHeaders& headers);

} // namespace jorvex
