/*
 * Parses, cleans and merges the emoji lists that an account shares between its devices. The
 * sanitising functions trim, filter and cap the lists, and the merge functions join this device's
 * copy with the server's and sanitise the result again. A custom emoji's path may come from
 * another device, so picture() opens it as a file only inside the signed-in account's own folder
 * and otherwise falls back to a web address.
 */
#include "domain/emoji/EmojiCollections.h"

#include "core/async/Clock.h"
#include "core/state/Container.h"
#include "core/utils/Directories.h"
#include "core/utils/Text.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace jorvex {
namespace {

// Favourites of both kinds share one list, and the prefix tells them apart: "custom:42" stands for
// the custom emoji with id 42. Stored codes start with these texts, so changing one makes
// sanitizeFavoriteCodes drop what was saved before.
constexpr QStringView emojiPrefix = u"emoji:";
constexpr QStringView customPrefix = u"custom:";

constexpr qsizetype longestId = 64;
constexpr qsizetype longestCode = 128;
constexpr qsizetype longestPath = 1024;
constexpr qsizetype mostPacks = 200;
constexpr qsizetype mostFavorites = 500;
constexpr qsizetype mostCustomEmojis = 300;

// Cutting comes first, so entries that become equal only after the cut count as repeats. The first
// of them stays, and the limit then drops entries from the end: with a limit of 2, " a", "a", "b",
// "c" becomes "a", "b".
QStringList sanitized(QStringList entries, qsizetype longest, qsizetype most, bool (*allow)(const QString&))
{
    for (auto& entry : entries)
        entry = trimAndClampRunes(entry, longest);
    entries.removeIf(std::not_fn(allow));
    entries.removeDuplicates();
    return entries.mid(0, most);
}

} // namespace

CustomEmojiItem CustomEmojiItem::fromJson(const Json& json)
{
    const auto remoteUrl = json["remote_url"].text();
    const auto path = json["path"].text();
    // A stamp with an offset, such as 12:00+02:00, is kept as 10:00 UTC, while one without an
    // offset stays local time.
    auto createdAt = QDateTime::fromString(json["created_at"].text(), Qt::ISODateWithMs);
    if (createdAt.timeSpec() != Qt::LocalTime)
        createdAt = createdAt.toUTC();
    return {json["id"].text(), path.isEmpty() ? remoteUrl : path, remoteUrl,
            createdAt.isValid() ? createdAt : Clock::now()};
}

QJsonObject CustomEmojiItem::toJson() const
{
    QJsonObject json{{"id", id}, {"path", path}, {"created_at", createdAt.toString(Qt::ISODateWithMs)}};
    if (!remoteUrl.isEmpty())
        json["remote_url"] = remoteUrl;
    return json;
}

bool CustomEmojiItem::hasLocalPath() const
{
    // The text decides before the disk is asked: merely looking at a network path would contact its host.
    const auto folder = customEmojiFolder() + '/';
    const auto name = path.mid(folder.size());
    // A name that safeFileName would alter is refused, so starting with the folder is not enough.
    if (!path.startsWith(folder) || name != safeFileName(name))
        return false;
    const QFileInfo file(path);
    // isFile() follows a link to its target, so links need a test of their own.
    return file.isFile() && !file.isSymLink();
}

MediaReference CustomEmojiItem::picture() const
{
    if (hasLocalPath())
        return MediaReference::localFile(path);
    // The path may itself be a web address, since fromJson fills it with one when no path is
    // given. Anything but an http address gives an empty reference.
    const auto& address = remoteUrl.isEmpty() ? path : remoteUrl;
    return isHttpUrl(address) ? MediaReference::remote(address) : MediaReference();
}

EmojiCollections EmojiCollections::fromJson(const Json& json)
{
    const Json object = json.object();
    return {textsOf(object["installed_pack_ids"]), textsOf(object["favorite_codes"]),
            customEmojisFromJson(object["custom_emojis"])};
}

QJsonObject EmojiCollections::toJson() const
{
    return {{"installed_pack_ids", QJsonArray::fromStringList(installedPackIds)},
            {"favorite_codes", QJsonArray::fromStringList(favoriteCodes)},
            {"custom_emojis", customEmojisToJson(sanitizeCustomEmojis(customEmojis))}};
}

QString customEmojiFolder()
{
    return appDataDirectory() + "/custom_emojis/" + safeFileName(appContainer().accountId());
}

QString favoriteCodeForEmoji(const QString& emoji)
{
    return emojiPrefix.toString() + emoji;
}

QString favoriteCodeForCustom(const QString& id)
{
    return customPrefix.toString() + id;
}

bool isEmojiFavoriteCode(const QString& code)
{
    return code.startsWith(emojiPrefix);
}

bool isCustomFavoriteCode(const QString& code)
{
    return code.startsWith(customPrefix);
}

QString emojiFromFavoriteCode(const QString& code)
{
    return isEmojiFavoriteCode(code) ? code.mid(emojiPrefix.size()) : code;
}

QString customIdFromFavoriteCode(const QString& code)
{
    return isCustomFavoriteCode(code) ? code.mid(customPrefix.size()) : code;
}

bool isHttpUrl(const QString& text)
{
    return text.startsWith("http://") || text.startsWith("https://");
}

QString trimAndClampRunes(const QString& text, qsizetype limit)
{
    // size() counts UTF-16 units, never fewer than the code points, so a short text needs no
    // conversion. A longer one is cut as UTF-32 to keep surrogate pairs whole: with a limit of 64,
    // 40 emoji of two units each measure 80, yet all 40 stay.
    const auto trimmed = text.trimmed();
    return trimmed.size() <= limit ? trimmed
                                   : QString::fromStdU32String(trimmed.toStdU32String().substr(0, limit));
}

QStringList textsOf(const Json& list)
{
    return list.list([](const Json& element) { return element.text(); });
}

QList<CustomEmojiItem> customEmojisFromJson(const Json& list)
{
    auto items = list.list(CustomEmojiItem::fromJson);
    items.removeIf([](const CustomEmojiItem& item) { return item.path.isEmpty(); });
    return items;
}

QJsonArray customEmojisToJson(const QList<CustomEmojiItem>& items)
{
    QJsonArray list;
    for (const auto& item : items)
        list.append(item.toJson());
    return list;
}

QStringList sanitizeInstalledPackIds(const QStringList& ids)
{
    return sanitized(ids, longestId, mostPacks, [](const QString& id) { return !id.isEmpty(); });
}

QStringList sanitizeFavoriteCodes(const QStringList& codes)
{
    return sanitized(codes, longestCode, mostFavorites, [](const QString& code) {
        return isEmojiFavoriteCode(code) || isCustomFavoriteCode(code);
    });
}

QList<CustomEmojiItem> sanitizeCustomEmojis(const QList<CustomEmojiItem>& items)
{
    QList<CustomEmojiItem> kept;
    QSet<QString> seen;
    for (auto item : items) {
        item.id = trimAndClampRunes(item.id, longestId);
        if (item.id.isEmpty() || seen.contains(item.id))
            continue;
        seen.insert(item.id);
        item.remoteUrl = trimAndClampRunes(item.remoteUrl, longestPath);
        // Must precede the choice of path below, which would otherwise take an unusable address as
        // its fallback.
        if (!isHttpUrl(item.remoteUrl))
            item.remoteUrl.clear();
        item.path = firstNonBlank({trimAndClampRunes(item.path, longestPath), item.remoteUrl});
        if (!item.path.isEmpty())
            kept.append(item);
    }
    return kept.mid(0, mostCustomEmojis);
}

QList<CustomEmojiItem> mergeCustomEmojis(const QList<CustomEmojiItem>& local,
                                         const QList<CustomEmojiItem>& remote)
{
    // The server's order is the user's, as the last push left it; a sort by time would undo every reorder.
    QHash<QString, CustomEmojiItem> mine;
    for (const auto& item : local)
        mine.insert(item.id, item);
    QList<CustomEmojiItem> merged;
    QSet<QString> known;
    for (const auto& item : remote) {
        known.insert(item.id);
        const auto here = mine.value(item.id, item);
        merged.append({item.id, firstNonBlank({here.path, item.path}),
                       firstNonBlank({here.remoteUrl, item.remoteUrl}), item.createdAt});
    }
    // What the server has not seen yet was made here since, so it goes first, in this device's order.
    QList<CustomEmojiItem> unseen;
    std::ranges::copy_if(local, std::back_inserter(unseen),
                         [&](const CustomEmojiItem& item) { return !known.contains(item.id); });
    // With c, a here and a, b on the server, the result is c, a, b. The limit cuts from the end,
    // so the server's last items are the first to go.
    return sanitizeCustomEmojis(unseen + merged);
}

EmojiCollections mergeCollections(const EmojiCollections& local, const EmojiCollections& remote)
{
    // The server's entries lead because sanitising keeps the first of two equal ones: a, b there
    // and b, c here give a, b, c.
    return {sanitizeInstalledPackIds(remote.installedPackIds + local.installedPackIds),
            sanitizeFavoriteCodes(remote.favoriteCodes + local.favoriteCodes),
            mergeCustomEmojis(local.customEmojis, remote.customEmojis)};
}

QStringList pendingFavorites(const QStringList& pending, const QStringList& serverCodes,
                             const QList<CustomEmojiItem>& customEmojis)
{
    auto codes = sanitizeFavoriteCodes(pending);
    codes.removeIf([&](const QString& code) {
        // Only a custom code can be an orphan, when no emoji in the list has its id; a plain emoji
        // stands for itself.
        const bool isOrphan =
            isCustomFavoriteCode(code) &&
            std::ranges::count(customEmojis, customIdFromFavoriteCode(code), &CustomEmojiItem::id) == 0;
        return isOrphan || serverCodes.contains(code);
    });
    return codes;
}

QString normalizeUpdatedAt(const QString& stamp)
{
    // QDateTime would round to milliseconds, and the server compares stamps exactly.
    static const QRegularExpression fractionPattern(R"((?<=\d\d)[.,](\d+))");
    // The digits are cut or padded to six, never rounded: .12 becomes 120000 and .123456789
    // becomes 123456. No fraction gives 000000.
    const auto fraction = fractionPattern.match(stamp).captured(1).leftJustified(6, '0', true);
    const auto time = QDateTime::fromString(stamp.trimmed().remove(fractionPattern), Qt::ISODate);
    if (!time.isValid())
        return {};
    // Three trailing zeros are dropped, so 12:00:00.12+02:00 ends as 10:00:00.120Z. A normalised
    // stamp comes out unchanged, so it may pass through here repeatedly.
    return time.toUTC().toString(Qt::ISODate).chopped(1) + '.' +
           (fraction.endsWith("000") ? fraction.left(3) : fraction) + 'Z';
}

} // namespace jorvex
