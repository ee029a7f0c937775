#pragma once

#include "core/utils/Preferences.h"
#include "domain/emoji/EmojiCollections.h"

namespace jorvex {

/// One account's emoji in the preferences. What goes in and what comes out is sanitised.
class EmojiShelf {
public:
    EmojiShelf(Preferences& preferences, QString accountId);

    EmojiCollections collections() const;
    void setCollections(const EmojiCollections& collections);

    /// The favourites added here that the server has not shown back yet.
    QStringList pendingFavorites() const { return strings("emoji_pending_favorites"); }
    void setPendingFavorites(const QStringList& codes);

    QStringList recentEmojis() const { return strings("recent_emojis"); }
    void setRecentEmojis(const QStringList& emojis);

    /// The stamp of the last server state that this device knows; empty when it knows none.
    QString cloudUpdatedAt() const;
    /// Ignores what is no time.
    void setCloudUpdatedAt(const QString& stamp);

private:
    QString key(const char* name) const { return name + (':' + accountId_); }
    QStringList strings(const char* name) const;

    Preferences& preferences_;
    const QString accountId_;
};

} // namespace jorvex
