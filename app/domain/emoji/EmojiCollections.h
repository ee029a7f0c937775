#pragma once

#include "core/services/media/MediaReference.h"
#include "core/utils/Json.h"

// The collections that follow an account from device to device, and the rules that keep them sound.
namespace jorvex {

/// A picture that the user made into an emoji.
struct CustomEmojiItem {
    QString id;
    /// The file on the device that made it, or else its address. It travels through the server, so it is
    /// opened only by way of picture().
    QString path;
    QString remoteUrl;
    QDateTime createdAt;

    static CustomEmojiItem fromJson(const Json& json);
    QJsonObject toJson() const;

    /// Whether `path` is an existing file in the signed-in account's custom emoji folder.
    bool hasLocalPath() const;
    /// That file, or else the remote copy; empty when there is neither.
    MediaReference picture() const;

    bool operator==(const CustomEmojiItem&) const = default;
};

struct EmojiCollections {
    /// In the user's order.
    QStringList installedPackIds;
    /// Newest first.
    QStringList favoriteCodes;
    QList<CustomEmojiItem> customEmojis;

    /// Throws JsonError when a collection is no list.
    static EmojiCollections fromJson(const Json& json);
    QJsonObject toJson() const;

    bool operator==(const EmojiCollections&) const = default;
};

/// The folder of the signed-in account's own pictures; it may not exist yet.
QString customEmojiFolder();

QString favoriteCodeForEmoji(const QString& emoji);
QString favoriteCodeForCustom(const QString& id);
bool isEmojiFavoriteCode(const QString& code);
bool isCustomFavoriteCode(const QString& code);
QString emojiFromFavoriteCode(const QString& code);
QString customIdFromFavoriteCode(const QString& code);
bool isHttpUrl(const QString& text);

/// Trims a text and cuts it to so many code points.
QString trimAndClampRunes(const QString& text, qsizetype limit);
/// Each element as text. Throws JsonError for anything but a list or nothing.
QStringList textsOf(const Json& list);
/// The objects of a list that have a path or an address. Throws like textsOf.
QList<CustomEmojiItem> customEmojisFromJson(const Json& list);
QJsonArray customEmojisToJson(const QList<CustomEmojiItem>& items);

// These trim and cut each entry, drop the unusable and the repeated, and keep the first that fit the limit.
QStringList sanitizeInstalledPackIds(const QStringList& ids);
QStringList sanitizeFavoriteCodes(const QStringList& codes);
QList<CustomEmojiItem> sanitizeCustomEmojis(const QList<CustomEmojiItem>& items);

/// The union in the server's order, led by those that only this device has. An emoji that both have keeps
/// this device's file and the server's time.
QList<CustomEmojiItem> mergeCustomEmojis(const QList<CustomEmojiItem>& local,
                                         const QList<CustomEmojiItem>& remote);
/// The union of all three collections, the server's order leading.
EmojiCollections mergeCollections(const EmojiCollections& local, const EmojiCollections& remote);

/// The codes added here that the server does not show yet and that still stand for something.
QStringList pendingFavorites(const QStringList& pending, const QStringList& serverCodes,
                             const QList<CustomEmojiItem>& customEmojis);

/// The server's update stamp as UTC text, to the microsecond; empty when it is no time.
QString normalizeUpdatedAt(const QString& stamp);

} // namespace jorvex
