/*
 * Turns the server's catalog reply into usable sticker packs and keeps the first non-empty result
 * in packs_, which later loads return without a new request. Each pack is cleaned before it is
 * judged, and a failed reply or one with no usable pack leads to the built-in packs.
 */
#include "domain/emoji/PackCatalog.h"

#include "domain/emoji/EmojiCollections.h"

namespace jorvex {
namespace {

constexpr qsizetype longestFileName = 100;
constexpr qsizetype mostFiles = 500;

StickerPack packFromJson(const Json& json)
{
    const auto field = [&](const char* key, qsizetype limit) {
        return trimAndClampRunes(json[key].text(), limit);
    };
    auto files = textsOf(json["sticker_files"]);
    for (auto& file : files)
        file = trimAndClampRunes(file, longestFileName);
    // Trimming has to come first: a name of blanks alone is empty by now and goes, so "a.png" and
    // "  " leave one file.
    files.removeAll(QString());
    const auto preview = field("preview_file", longestFileName);
    // With no files left, value(0) yields an empty string instead of reading out of range.
    return {.id = field("id", 64),
            .name = field("name", 100),
            .description = field("description", 255),
            .previewEmoji = field("preview_emoji", 16),
            .previewFile = preview.isEmpty() ? files.value(0) : preview,
            .stickerFiles = files.mid(0, mostFiles),
            .isBuiltIn = json["is_built_in"].isTrue()};
}

} // namespace

QList<StickerPack> catalogFromJson(const Json& data)
{
    QList<StickerPack> packs;
    QSet<QString> taken;
    for (const auto& pack : data["list"].list(packFromJson)) {
        // The first usable pack with an id wins. A rejected pack does not reserve its id, so a
        // later valid one can still take it.
        if (pack.id.isEmpty() || pack.name.isEmpty() || pack.stickerFiles.isEmpty() ||
            taken.contains(pack.id))
            continue;
        taken.insert(pack.id);
        packs.append(pack);
    }
    return packs;
}

Task<QList<StickerPack>> PackCatalog::loadPackCatalog()
{
    return packs_.isEmpty() ? fetch_.run([this] { return fetch(); }) : readyTask(packs_);
}

Task<QList<StickerPack>> PackCatalog::fetch()
{
    if (api_.hasToken()) {
        const auto reply = co_await api_.get("user/emoji-store/catalog", catalogFromJson);
        if (reply.isSuccess() && reply.data)
            packs_ = *reply.data;
    }
    if (packs_.isEmpty())
        packs_ = StickerPack::builtIn();
    co_return packs_;
}

const Provider<PackCatalog> packCatalogProvider{
    Lifetime::process, [] { return std::make_unique<PackCatalog>(apiClientProvider()); }};

} // namespace jorvex
