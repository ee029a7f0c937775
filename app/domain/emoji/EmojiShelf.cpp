/*
 * Stores one account's emoji lists and server stamp in the preferences, each under a name followed
 * by a colon and the account id. The collections are sanitised as they are written, and packs and
 * favourites once more as they are read. Stamps pass through normalizeUpdatedAt in both
 * directions.
 */
#include "domain/emoji/EmojiShelf.h"

namespace jorvex {
namespace {

constexpr auto packsName = "installed_sticker_packs";
constexpr auto favoritesName = "favorite_emoji_codes";
constexpr auto customName = "custom_emoji_items";
constexpr auto stampName = "emoji_store_cloud_updated_at";
constexpr qsizetype mostRecent = 30;

} // namespace

EmojiShelf::EmojiShelf(Preferences& preferences, QString accountId)
    : preferences_(preferences), accountId_(std::move(accountId))
{
}

EmojiCollections EmojiShelf::collections() const
{
    // Custom emojis are only parsed here, and those with neither path nor address dropped;
    // setCollections has applied their limits.
    return {sanitizeInstalledPackIds(strings(packsName)), sanitizeFavoriteCodes(strings(favoritesName)),
            customEmojisFromJson(preferences_.json(key(customName)).toArray())};
}

void EmojiShelf::setCollections(const EmojiCollections& collections)
{
    preferences_.setStrings(key(packsName), sanitizeInstalledPackIds(collections.installedPackIds));
    preferences_.setStrings(key(favoritesName), sanitizeFavoriteCodes(collections.favoriteCodes));
    preferences_.setJson(key(customName), customEmojisToJson(sanitizeCustomEmojis(collections.customEmojis)));
}

void EmojiShelf::setPendingFavorites(const QStringList& codes)
{
    preferences_.setStrings(key("emoji_pending_favorites"), codes);
}

void EmojiShelf::setRecentEmojis(const QStringList& emojis)
{
    // The newest come first, so the cut drops the oldest.
    preferences_.setStrings(key("recent_emojis"), emojis.mid(0, mostRecent));
}

QString EmojiShelf::cloudUpdatedAt() const
{
    return normalizeUpdatedAt(preferences_.string(key(stampName)).value_or(QString()));
}

void EmojiShelf::setCloudUpdatedAt(const QString& stamp)
{
    // An unreadable stamp leaves the last good one in place.
    if (const auto normalized = normalizeUpdatedAt(stamp); !normalized.isEmpty())
        preferences_.setString(key(stampName), normalized);
}

QStringList EmojiShelf::strings(const char* name) const
{
    return preferences_.strings(key(name)).value_or(QStringList());
}

} // namespace jorvex
