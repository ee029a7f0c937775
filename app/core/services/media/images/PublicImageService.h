#pragma once

#include "core/services/media/MediaTransport.h"

namespace jorvex {

/// Where the object store keeps a copy of an avatar, and the SHA-256 that the copy must have.
struct DistributionTicket {
    QByteArray sha;
    QUrl url;
};

/// Fetches public pictures, never with the token. An avatar comes from its digest-checked copy on the
/// distribution host when that is quick, and from its own address otherwise.
class PublicImageService : public QObject {
public:
    explicit PublicImageService(HttpTransport& network) : network_(network) {}

    /// Fails with a MediaError.
    Task<QByteArray> get(QString url, MediaHeaders headers = {});

private:
    Task<std::optional<DistributionTicket>> cosTicket(QString fileName);
    Task<QByteArray> image(DistributionTicket ticket);

    HttpTransport& network_;
};

} // namespace jorvex
