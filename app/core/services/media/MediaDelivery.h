#pragma once

#include "core/services/media/MediaSession.h"

#include <QJsonObject>

namespace jorvex {

/// What the server has said about how media is served.
class MediaDelivery : public QObject {
public:
    explicit MediaDelivery(HttpTransport& network) : network_(network) {}

    /// Takes the data object of the server's settings.
    void configure(const QJsonObject& settings);
    bool replicaEnabled() const { return replicaEnabled_; }
    bool rangeTicketsEnabled() const { return rangeTicketsEnabled_; }
    bool recentlyConfirmedPrivate() const;

    /// Whether the server serves media to anybody. When it cannot be asked, media counts as private.
    Task<bool> legacyMode();

private:
    Task<bool> readMode();

    HttpTransport& network_;
    bool replicaEnabled_ = false;
    bool rangeTicketsEnabled_ = false;
    std::optional<Duration> privateConfirmedAt_;
    bool legacy_ = false;
    std::optional<Duration> legacyReadAt_;
    SingleFlight<bool> modeRead_;
};

/// A short-lived signed address of one private upload; nothing when the server issues none that is trusted.
Task<std::optional<QUrl>> deliveryTicket(MediaSessionRef session, QUrl uri);

/// The address that a ticket names, if it has one of the trusted shapes for its source.
std::optional<QUrl> checkedDeliveryUrl(const QUrl& source, const QString& text);

} // namespace jorvex
