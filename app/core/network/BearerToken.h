#pragma once

#include "core/network/HttpTransport.h"

namespace jorvex {

class ApiClient;

/// The bearer token that the REST client's calls carry, the identity it stands for, and its renewal.
/// Another token is another identity; a renewal is none, since its token belongs to the same account. A
/// renewal runs once for all who ask, on connections of its own: an answer out of step on those of the
/// calls, which belongs to another request, is never taken for the server's refusal to renew.
class BearerToken : public QObject {
public:
    struct Refresh {
        std::optional<QString> token;
        /// The server will not renew the token.
        bool refused = false;
    };

    explicit BearerToken(ApiClient& client);

    /// Empty when there is none.
    const QString& value() const { return token_; }
    bool isSet() const { return !token_.isEmpty(); }
    /// Grows with every change of identity.
    quint64 revision() const { return revision_; }
    /// Whether what began at this revision is to be dropped: the identity has changed since, or the token
    /// has been disposed.
    bool isStale(quint64 revision) const { return disposed_ || revision != revision_; }

    /// Takes on another identity, even where the token is the same; a renewal still running answers for
    /// the one before.
    void change(const QString& token);
    /// Runs or joins the renewal.
    Task<Refresh> refresh();

    void renewConnections() { renewals_.renewConnections(); }
    /// Cuts a renewal in flight; every later one fails without being sent.
    void dispose();

private:
    Task<Refresh> requestRefresh();

    ApiClient& client_;
    HttpTransport renewals_;
    QString token_;
    quint64 revision_ = 0;
    SingleFlight<Refresh> flight_;
    bool disposed_ = false;
};

} // namespace jorvex
