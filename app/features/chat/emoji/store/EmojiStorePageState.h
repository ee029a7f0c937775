#pragma once

#include "core/router/PageState.h"
#include "core/state/ListModel.h"
#include "features/chat/emoji/store/StickerStoreRules.h"

namespace jorvex {

/// The sticker store: the catalogue's packs with a search, the installed packs in the user's order, and the
/// user's own emoji. Every change goes to the emoji store and is followed by a fresh load, so the page shows
/// what the store holds and never changes its lists ahead of it.
class EmojiStorePageState : public PageState {
    Q_OBJECT
    QML_ELEMENT
    Q_CLASSINFO("arguments", "initialTab")
    Q_PROPERTY(bool loading READ isLoading NOTIFY changed)
    Q_PROPERTY(int tab READ tab WRITE selectTab NOTIFY changed)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY changed)
    Q_PROPERTY(jorvex::ListModelBase* packs READ packs CONSTANT)
    Q_PROPERTY(jorvex::ListModelBase* installed READ installed CONSTANT)
    Q_PROPERTY(jorvex::ListModelBase* customEmojis READ customEmojis CONSTANT)
    Q_PROPERTY(bool organizing READ isOrganizing NOTIFY changed)
    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY changed)

public:
    enum Tab { Store, MyStickers, Create };
    Q_ENUM(Tab)

    bool isLoading() const { return loading_; }
    int tab() const { return tab_; }
    void selectTab(int tab);
    const QString& query() const { return query_; }
    void setQuery(const QString& query);
    ListModelBase* packs() { return &packs_; }
    ListModelBase* installed() { return &installed_; }
    ListModelBase* customEmojis() { return &customEmojis_; }
    bool isOrganizing() const { return organizing_; }
    int selectedCount() const { return int(selected_.size()); }

    Q_INVOKABLE void togglePack(const QString& id) { changePack(id, !isInstalled(id)); }
    Q_INVOKABLE void openPack(const QString& id) { showPack(id); }
    Q_INVOKABLE void removePack(const QString& id) { changePack(id, false); }
    /// `drop` is the row before which the dragged one lands, counted before it is taken out.
    Q_INVOKABLE void moveInstalled(int from, int drop) { reorderInstalled(from, drop); }
    Q_INVOKABLE void moveCustom(int from, int drop) { reorderCustom(from, drop); }
    Q_INVOKABLE void toggleFavoriteCustom(const QString& id) { favoriteCustom(id); }
    Q_INVOKABLE void toggleOrganizing();
    Q_INVOKABLE void toggleSelected(const QString& id);
    Q_INVOKABLE void createFromAlbum() { pickCustomEmoji(); }
    Q_INVOKABLE void deleteSelected() { deleteSelectedCustom(); }

    // For the pack's sheet.
    std::optional<StorePackRow> packRow(const QString& id) const;
    Task<> changePack(QString id, bool install);
    Task<> toggleFavoritePreview(QString id);

protected:
    void start() override;

private:
    bool isInstalled(const QString& id) const { return collections_.installedPackIds.contains(id); }
    Task<> loadData();
    void show();
    Task<> showPack(QString id);
    Task<> reorderInstalled(int from, int drop);
    Task<> reorderCustom(int from, int drop);
    Task<> favoriteCustom(QString id);
    Task<> pickCustomEmoji();
    Task<> deleteSelectedCustom();

    bool loading_ = true;
    int tab_ = Store;
    QString query_;
    bool organizing_ = false;
    QSet<QString> selected_;
    QList<StickerPack> catalog_ = StickerPack::builtIn();
    EmojiCollections collections_;
    ListModel<StorePackRow> packs_{&StorePackRow::id, this};
    ListModel<StorePackRow> installed_{&StorePackRow::id, this};
    ListModel<CustomEmojiRow> customEmojis_{&CustomEmojiRow::id, this};
};

} // namespace jorvex
