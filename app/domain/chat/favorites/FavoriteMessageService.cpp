/*
 * Keeps the favourites of one account as JSON arrays in the preferences, possibly spread over
 * several storage keys. loadFavorites merges these into one list, newest first, and copies the
 * result to the account's own key. The other operations build on that merged view, so additions go
 * to the own key alone while removals go through every key. Nothing is cached between calls: each
 * one reads the preferences again.
 */
#include "domain/chat/favorites/FavoriteMessageService.h"

#include "core/services/session/AuthService.h"
#include "core/utils/Preferences.h"
#include "core/utils/Text.h"

#include <map>

namespace jorvex {
namespace {

// Account "u7" gives "favorite_messages_v1_u7"; a blank account gives the bare base key.
QString storageKeyFor(const QString& account)
{
    const auto base = QStringLiteral("favorite_messages_v1");
    return account.trimmed().isEmpty() ? base : base + '_' + account.trimmed();
}

} // namespace

const Provider<FavoriteMessageService> favoriteMessageServiceProvider{
    Lifetime::account, [] {
        const auto& user = authServiceProvider().state().user;
        return std::make_unique<FavoriteMessageService>(preferencesProvider(), appContainer().accountId(),
                                                        user ? user->id : QString());
    }};

// The own key follows the account key, or the user id when that is blank. candidateKeys_ is built
// from ownKey_, so ownKey_ must stay declared before it in the class. Keys that coincide are
// reduced to one, and with both arguments blank only the base key remains.
FavoriteMessageService::FavoriteMessageService(Preferences& preferences, const QString& accountKey,
                                               const QString& userId)
    : preferences_(preferences),
      ownKey_(storageKeyFor(firstNonBlank({accountKey, userId}))),
      candidateKeys_{storageKeyFor({}), ownKey_, storageKeyFor(userId)}
{
    candidateKeys_.removeDuplicates();
}

// Where two keys hold the same favourite, the copy under the earlier candidate key wins, the base
// key being first. Entries with equal collection times keep the order in which they were read.
QList<FavoriteMessageEntry> FavoriteMessageService::loadFavorites()
{
    std::multimap<QDateTime, FavoriteMessageEntry, std::greater<>> newestFirst;
    QSet<QString> taken;
    for (const auto& key : candidateKeys_) {
        for (const auto& entry : read(key)) {
            if (!taken.contains(entry.dedupeKey()))
                newestFirst.emplace(entry.collectedAt, entry);
            taken.insert(entry.dedupeKey());
        }
    }
    QList<FavoriteMessageEntry> entries;
    for (const auto& [collectedAt, entry] : newestFirst)
        entries.append(entry);
    // Writes only when the merge changed something, and not when the own key is the base key
    // itself.
    if (ownKey_ != storageKeyFor({}) && entries != read(ownKey_))
        write(ownKey_, entries);
    return entries;
}

// Accepts a plain message id as well as a storage id, so "42" and "msg:42" both find the same
// message, whatever its chat.
bool FavoriteMessageService::contains(const QString& key)
{
    return std::ranges::any_of(loadFavorites(), [wanted = key.trimmed()](const auto& entry) {
        return entry.messageId == wanted || entry.storageId() == wanted;
    });
}

// Returns true when the message was added and false when it was removed. A stored entry also
// matches by message id alone, and that entry, not the new copy, is handed on, since removal goes
// by its dedupe key.
bool FavoriteMessageService::toggleFavorite(const MessageItem& message, const QString& chatName)
{
    const auto added = FavoriteMessageEntry::fromMessage(message, chatName);
    const auto id = message.id.trimmed();
    auto entries = loadFavorites();
    for (const auto& entry : entries) {
        if (entry.dedupeKey() == added.dedupeKey() || (!id.isEmpty() && entry.messageId == id)) {
            removeFavorite(entry);
            return false;
        }
    }
    entries.prepend(added);
    write(ownKey_, entries);
    return true;
}

void FavoriteMessageService::removeFavorite(const FavoriteMessageEntry& entry)
{
    // Under every key, or the next load would merge it back in.
    for (const auto& key : candidateKeys_) {
        auto entries = read(key);
        // removeIf returns the number removed, so keys without the entry are not rewritten.
        if (entries.removeIf([&](const auto& stored) { return stored.dedupeKey() == entry.dedupeKey(); }))
            write(key, entries);
    }
}

// Text that does not parse, or is not an array, gives an empty list; items that are not objects
// are skipped.
QList<FavoriteMessageEntry> FavoriteMessageService::read(const QString& storageKey) const
{
    QList<FavoriteMessageEntry> entries;
    const auto stored = Json::tryParse(preferences_.string(storageKey).value_or("").toUtf8());
    for (const auto& item : stored && stored->isArray() ? stored->items() : QList<Json>()) {
        if (item.isObject())
            entries.append(FavoriteMessageEntry::fromJson(item));
    }
    return entries;
}

// Replaces the whole list under the key; an empty list is stored as "[]".
void FavoriteMessageService::write(const QString& storageKey, const QList<FavoriteMessageEntry>& entries)
{
    QByteArrayList objects;
    for (const auto& entry : entries)
        objects.append(entry.toJson().toBytes());
    preferences_.setString(storageKey, QString::fromUtf8('[' + objects.join(',') + ']'));
}

} // namespace jorvex
