#pragma once

#include "core/async/UnderWay.h"
#include "core/network/HttpTransport.h"
#include "core/utils/Files.h"

#include <QNetworkReply>

namespace jorvex {

/// Sees one reply to its end: times each phase, collects the body and names the failure. It is a child of
/// the reply, and deletes the reply when it is done. An answer that names another request as its own is
/// none of this one's: it fails the exchange as a broken connection would, after the request went out.
class HttpExchange : public QObject {
    Q_OBJECT

public:
    HttpExchange(QNetworkReply* reply, HttpRequest request);

    Task<HttpResult> result() const { return completer_.task(); }
    void abort(HttpFailure failure);

signals:
    /// The answer belonged to another request, so the connection is out of step.
    void strayAnswer();

private:
    bool answersAnotherRequest() const;
    void refuseStrayAnswer();
    void expect(Duration limit, HttpFailure failure);
    void onSending(qint64 sent, qint64 total);
    void receive();
    bool belongsInFile() const;
    void finish();
    bool neverConnected() const;
    std::optional<HttpFailure> transportFailure() const;
    int status() const { return reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(); }

    QNetworkReply* reply_;
    HttpRequest request_;
    HttpResult result_;
    std::optional<FileReplacement> file_;
    qint64 received_ = 0;
    bool certificateRejected_ = false;
    Timer deadline_;
    Completer<HttpResult> completer_;
    UnderWay underWay_;
};

} // namespace jorvex
