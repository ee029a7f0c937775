#pragma once

#include "core/async/Clock.h"
#include "core/utils/Json.h"

#include <QObject>

namespace jorvex {

/// The server's clock, estimated from the socket's pings and pongs. It equals the local clock until the
/// first sample, and keeps the last one through disconnections.
class ServerTime : public QObject {
    Q_OBJECT

public:
    QDateTime now() const { return corrected(Clock::now()); }
    QDateTime corrected(const QDateTime& localTime) const { return localTime.addMSecs(offset_.count()); }
    /// Whether a sample arrived less than ten seconds before that moment. A "ping" fetches a new one.
    bool fresh(const QDateTime& at = Clock::now()) const;

    void ping(qint64 seq, const QDateTime& sentAt);
    void pong(std::optional<qint64> seq, const Json& serverTime, const QDateTime& receivedAt);

signals:
    /// A sample was accepted.
    void changed();

private:
    qint64 pingSeq_ = 0;
    std::optional<QDateTime> pingSentAt_;
    std::optional<QDateTime> sampledAt_;
    Duration offset_{};
};

} // namespace jorvex
