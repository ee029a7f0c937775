/*
 * Follows one network reply through connecting, sending and receiving, with a deadline for each
 * phase, and completes a single HttpResult. The reply's signals drive it: sending moves the
 * deadline on, receive() gathers the bytes in memory or in the target file, and finish() settles
 * the outcome. abort() records a failure and queues finish(), so failures and normal ends leave by
 * the same path. Once a failure is set, the handlers for progress and data ignore what still comes
 * in.
 */
#include "core/network/HttpExchange.h"

namespace jorvex {

namespace {

// Applies when the request sets no maxBytes and the body is kept in memory; a body that goes into
// a file then has no limit.
constexpr qint64 defaultMemoryLimit = 32 * 1024 * 1024;
constexpr auto requestIdHeader = "X-Request-Id";

} // namespace

HttpExchange::HttpExchange(QNetworkReply* reply, HttpRequest request)
    : QObject(reply), reply_(reply), request_(std::move(request))
{
    // Qt does not tell when a request with an empty body has gone out, so it counts as sent from the start.
    result_.mayHaveArrived = request_.carriesBody() && !request_.form && request_.body.isEmpty();
    if (result_.mayHaveArrived)
        expect(request_.receiveTimeout, HttpFailure::receiveTimeout);
    else
        expect(request_.connectTimeout, HttpFailure::connectionTimeout);
    connect(reply, &QNetworkReply::sslErrors, this, [this] { certificateRejected_ = true; });
    connect(reply, &QNetworkReply::requestSent, this, [this] {
        // If upload progress has already been seen, the deadline set there stands and this later
        // signal must not replace it.
        if (std::exchange(result_.mayHaveArrived, true))
            return;
        if (request_.form || !request_.body.isEmpty())
            expect(request_.sendTimeout, HttpFailure::sendTimeout);
        else
            expect(request_.receiveTimeout, HttpFailure::receiveTimeout);
    });
    connect(reply, &QNetworkReply::uploadProgress, this, &HttpExchange::onSending);
    connect(reply, &QNetworkReply::readyRead, this, &HttpExchange::receive);
    connect(reply, &QNetworkReply::finished, this, &HttpExchange::finish);
    request_.cancel.onCancel(this, [this] { abort(HttpFailure::cancelled); });
}

void HttpExchange::abort(HttpFailure failure)
{
    // The first failure wins: a deadline that expires after a cancellation does not rename it.
    if (result_.failure || completer_.isCompleted())
        return;
    result_.failure = failure;
    // Queued, because a reply must not be aborted from inside its own signals.
    QMetaObject::invokeMethod(this, &HttpExchange::finish, Qt::QueuedConnection);
}

void HttpExchange::expect(Duration limit, HttpFailure failure)
{
    deadline_.once(limit, [this, failure] { abort(failure); });
}

void HttpExchange::onSending(qint64 sent, qint64 total)
{
    // Qt also reports 0 of 0 bytes at the end of an upload, which the comparison below would take
    // for a completed body.
    if (sent <= 0 || result_.failure)
        return;
    result_.mayHaveArrived = true;
    // The limit applies between reports and not to the whole upload: 4000 of 10000 bytes sets the
    // send deadline anew, 10000 of 10000 starts the wait for the answer.
    if (sent < total)
        expect(request_.sendTimeout, HttpFailure::sendTimeout);
    else
        expect(request_.receiveTimeout, HttpFailure::receiveTimeout);
    if (request_.onSendProgress)
        request_.onSendProgress(sent, total);
}

void HttpExchange::receive()
{
    if (result_.failure)
        return;
    result_.mayHaveArrived = true;
    if (answersAnotherRequest())
        return refuseStrayAnswer();
    expect(request_.receiveTimeout, HttpFailure::receiveTimeout);
    // The file is opened once, with the first data of an answer that belongs in it; an error
    // answer goes to result_.body and leaves the target alone.
    if (!file_ && belongsInFile() && !file_.emplace(request_.targetFile).open())
        return abort(HttpFailure::fileError);

    const auto bytes = reply_->readAll();
    const auto length = reply_->header(QNetworkRequest::ContentLengthHeader);
    const auto total = length.isValid() ? length.toLongLong() : -1;
    const auto limit =
        request_.maxBytes.value_or(file_ ? std::numeric_limits<qint64>::max() : defaultMemoryLimit);
    received_ += bytes.size();
    // The announced length can refuse an answer early: with a limit of 1000 and a length of 5000,
    // the first chunk ends it. The length in a HEAD answer describes a body that is not sent, so
    // it does not count.
    if (received_ > limit || (total > limit && request_.method != "HEAD"))
        return abort(HttpFailure::tooLarge);

    if (!file_)
        result_.body += bytes;
    else if (!file_->write(bytes))
        return abort(HttpFailure::fileError);
    if (request_.onReceiveProgress && !bytes.isEmpty() && status() / 100 == 2)
        request_.onReceiveProgress(received_, total);
}

/// A server that echoes the request's id shows whose answer this is; one that does not cannot be checked.
bool HttpExchange::answersAnotherRequest() const
{
    const auto own = request_.headers.value(requestIdHeader);
    const auto named = reply_->rawHeader(requestIdHeader);
    return !own.isEmpty() && !named.isEmpty() && named != own;
}

void HttpExchange::refuseStrayAnswer()
{
    // Keeps strayAnswer from being emitted again for an exchange that has already failed.
    if (result_.failure)
        return;
    abort(HttpFailure::strayAnswer);
    emit strayAnswer();
}

bool HttpExchange::belongsInFile() const
{
    if (request_.targetFile.isEmpty())
        return false;
    if (request_.targetContentType.isEmpty())
        return status() / 100 == 2;
    // The header has to match in full: "image/png; charset=utf-8" is not "image/png", and such an
    // answer stays in memory.
    return status() == 200 && reply_->rawHeader("Content-Type") == request_.targetContentType;
}

void HttpExchange::finish()
{
    // A finish() queued by abort() can still arrive after the reply's own finished signal has
    // completed the result.
    if (completer_.isCompleted())
        return;
    if (!result_.failure)
        result_.failure = transportFailure();
    if (!result_.failure && answersAnotherRequest()) {
        result_.mayHaveArrived = true;
        result_.failure = HttpFailure::strayAnswer;
        emit strayAnswer();
    }
    // Takes bytes that no readyRead has delivered, and creates the target file for an empty
    // answer. It can still set a failure, so the commit has to come after it.
    receive();
    if (!result_.failure && file_ && !file_->commit())
        result_.failure = HttpFailure::fileError;
    file_.reset();

    if (result_.failure) {
        // The caller of a failed exchange gets no partial body, and the status stays 0.
        result_.body.clear();
        // A request with an empty body counted as sent from the start; if no connection came
        // about, that is taken back here.
        result_.mayHaveArrived = result_.mayHaveArrived && !neverConnected();
    } else {
        result_.status = status();
        for (const auto& [name, value] : reply_->rawHeaderPairs())
            result_.headers.insert(name.toLower(), value);
    }
    deadline_.stop();
    completer_.complete(result_);
    // Releasing the reply may abort it, and its signals must no longer reach this exchange by
    // then.
    reply_->disconnect(this);
    releaseReply(*reply_);
}

bool HttpExchange::neverConnected() const
{
    const auto error = reply_->error();
    return error == QNetworkReply::ConnectionRefusedError || error == QNetworkReply::HostNotFoundError ||
           error == QNetworkReply::SslHandshakeFailedError;
}

std::optional<HttpFailure> HttpExchange::transportFailure() const
{
    // Has to come first, since a rejected certificate also ends in SslHandshakeFailedError, which
    // neverConnected() would turn into a plain connection error.
    if (certificateRejected_)
        return HttpFailure::badCertificate;
    if (neverConnected())
        return HttpFailure::connectionError;
    switch (reply_->error()) {
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::ContentReSendError:
        return HttpFailure::connectionError;
    case QNetworkReply::TimeoutError:
        // The same Qt error means either phase; whether the request may have gone out decides
        // which one is named.
        return result_.mayHaveArrived ? HttpFailure::receiveTimeout : HttpFailure::connectionTimeout;
    case QNetworkReply::OperationCanceledError:
        return HttpFailure::cancelled;
    default:
        break;
    }
    // Qt also reports every status from 400 up as an error, though it is an answer like any other.
    if (status() >= 400 || (status() != 0 && reply_->error() == QNetworkReply::NoError))
        return std::nullopt;
    // No usable status came: unknown if the server may have acted on the request, unreachable if
    // it cannot have seen it.
    return result_.mayHaveArrived ? HttpFailure::unknown : HttpFailure::unreachable;
}

} // namespace jorvex
