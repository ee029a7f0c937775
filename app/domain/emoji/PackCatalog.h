#pragma once

#include "core/async/Coordination.h"
#include "core/network/ApiClient.h"
#include "shared/emoji/StickerPack.h"

namespace jorvex {

/// The sticker packs that the server offers. The first answer holds for the rest of the run, even when it
/// is the built-in packs standing in.
class PackCatalog : public QObject {
public:
    explicit PackCatalog(ApiClient& api) : api_(api) {}

    /// Never fails and is never empty.
    Task<QList<StickerPack>> loadPackCatalog();
    /// Empty until it has been loaded.
    const QList<StickerPack>& packs() const { return packs_; }

private:
    Task<QList<StickerPack>> fetch();

    ApiClient& api_;
    SingleFlight<QList<StickerPack>> fetch_;
    QList<StickerPack> packs_;
};

extern const Provider<PackCatalog> packCatalogProvider;

/// The usable packs of the server's answer, cleaned. Throws JsonError for a list that is none.
QList<StickerPack> catalogFromJson(const Json& data);

} // namespace jorvex
