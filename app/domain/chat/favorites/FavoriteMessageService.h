#pragma once

#include "core/state/Container.h"
#include "domain/chat/favorites/FavoriteMessageEntry.h"

namespace jorvex {

class Preferences;

/// The favourite messages of one account. They exist only on this device, and are read anew by every call.
class FavoriteMessageService {
public:
    /// Earlier versions stored the list under the numeric user id, or under no account at all.
    FavoriteMessageService(Preferences& preferences, const QString& accountKey, const QString& userId);

    /// Newest first. What older keys hold is merged into the account's own.
    QList<FavoriteMessageEntry> loadFavorites();
    /// Whether a favourite has this message id or storage id.
    bool contains(const QString& key);
    /// Tells whether the message is a favourite now.
    bool toggleFavorite(const MessageItem& message, const QString& chatName);
    void removeFavorite(const FavoriteMessageEntry& entry);

private:
    QList<FavoriteMessageEntry> read(const QString& storageKey) const;
    void write(const QString& storageKey, const QList<FavoriteMessageEntry>& entries);

    Preferences& preferences_;
    QString ownKey_;
    /// Oldest first; of two copies of an entry the earlier key's counts.
    QStringList candidateKeys_;
};

extern const Provider<FavoriteMessageService> favoriteMessageServiceProvider;

} // namespace jorvex
