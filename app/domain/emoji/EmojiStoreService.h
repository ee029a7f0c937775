#pragma once

#include "core/async/Coordination.h"
#include "core/network/ApiClient.h"
#include "domain/emoji/EmojiShelf.h"

namespace jorvex {

/// The account's sticker packs, favourite, custom and recent emoji. The copy on this device works without
/// the server; every change is pushed to it, and a push that fails is passed over in silence. Loads and
/// changes take turns, so none overwrites another.
class EmojiStoreService : public QObject {
    Q_OBJECT

public:
    using IsActive = std::function<bool()>;

    EmojiStoreService(ApiClient& api, Preferences& preferences, const QString& accountId);

    /// This device's copy.
    EmojiCollections local() const { return shelf_.collections(); }
    /// The same, once it has taken in the server's, if that answers.
    Task<EmojiCollections> loadAll();

    Task<> setInstalledPackIds(QStringList ids);
    Task<> addPack(QString id);
    Task<> removePack(QString id);

    Task<> toggleFavoriteEmoji(const QString& emoji) { return toggle(favoriteCodeForEmoji(emoji)); }
    Task<> toggleFavoriteCustom(const QString& id) { return toggle(favoriteCodeForCustom(id)); }
    /// Whether the emoji is a favourite now; false when `isActive` has failed.
    Task<bool> addFavoriteEmoji(QString emoji, IsActive isActive);

    /// Makes a favourite custom emoji from a copy of a picture file. It gives up, and leaves nothing behind,
    /// when the file cannot be copied, `isActive` fails or the session changes.
    Task<std::optional<CustomEmojiItem>> addCustomEmojiFromPath(QString path, IsActive isActive);
    Task<> saveCustomEmojis(QList<CustomEmojiItem> items);
    /// Deletes their files and favourite codes too.
    Task<> deleteCustomEmojis(QSet<QString> ids);

    /// Newest first; they stay on this device.
    QStringList recentEmojis() const { return shelf_.recentEmojis(); }
    void setRecentEmojis(const QStringList& emojis) { shelf_.setRecentEmojis(emojis); }
    void addRecentEmoji(const QString& emoji);

signals:
    /// local() may differ.
    void changed();

private:
    /// Tells whether the collections are to be stored and pushed.
    using Edit = std::function<bool(EmojiCollections&)>;
    enum class Basis { local, server };

    Task<bool> change(Basis basis, Edit edit);
    Task<> toggle(QString code);
    Task<> pull();
    Task<> push();
    Task<ApiResponse<>> put(const EmojiCollections& collections);
    Task<QString> upload(QString path);

    ApiClient& api_;
    EmojiShelf shelf_;
    SerialQueue turns_;
};

extern const Provider<EmojiStoreService> emojiStoreProvider;

} // namespace jorvex
