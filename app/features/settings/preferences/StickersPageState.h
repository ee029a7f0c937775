#pragma once

#include "core/router/PageState.h"
#include "core/utils/AccountPreferences.h"
#include "domain/emoji/EmojiStoreService.h"
#include "shared/emoji/StickerPack.h"

namespace jorvex {

/// The built-in sticker packs, the recent emoji and three sticker switches. Packs are read and changed
/// through the emoji store, one change at a time, so that packs installed in the store stay and an
/// uninstall reaches the server; the list is read again when the store's page closes.
class StickersPageState : public PageState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QStringList recent READ recent NOTIFY changed)
    /// Each pack as an object of `id`, `name`, `countText`, `preview`, `stickers` and `installed`.
    Q_PROPERTY(QVariantList installed READ installed NOTIFY changed)
    Q_PROPERTY(QVariantList available READ available NOTIFY changed)
    Q_PROPERTY(QString installedHeading READ installedHeading NOTIFY changed)
    Q_PROPERTY(QVariantMap switches READ switches NOTIFY changed)

public:
    /// Newest first; a few common ones until the user has used any.
    QStringList recent() const;
    QVariantList installed() const { return packs(true); }
    QVariantList available() const { return packs(false); }
    QString installedHeading() const;
    QVariantMap switches() const;

    Q_INVOKABLE void install(const QString& id) { change(id, true); }
    Q_INVOKABLE void uninstall(const QString& id) { change(id, false); }
    Q_INVOKABLE void useEmoji(const QString& emoji);
    Q_INVOKABLE void setSwitch(const QString& name, bool on);
    Q_INVOKABLE void openPack(const QString& id) { showPack(id); }
    Q_INVOKABLE void packOptions(const QString& id) { showOptions(id); }
    Q_INVOKABLE void createPack() { openStore(); }

private:
    void start() override;
    QVariantList packs(bool installed) const;
    bool isInstalled(const QString& id) const { return store_.local().installedPackIds.contains(id); }
    Task<> reload();
    Task<> change(QString id, bool install);
    Task<> showPack(QString id);
    Task<> showOptions(QString id);
    Task<> openStore();

    EmojiStoreService& store_ = emojiStoreProvider();
    AccountPreferences& preferences_ = accountPreferencesProvider();
};

/// The text that tells others of a pack, with the product's address when there is one.
QString stickerPackShareText(AppLanguage language, const QString& packName, const QString& address);

} // namespace jorvex
