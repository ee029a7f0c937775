#pragma once

#include "domain/emoji/EmojiCollections.h"
#include "shared/emoji/StickerPack.h"

#include <QQmlEngine>

// What the emoji panel shows, given the user's collections.
namespace jorvex {

struct PanelTab {
    Q_GADGET
    QML_VALUE_TYPE(panelTab)
    Q_PROPERTY(bool isEmoji READ isEmoji)
    Q_PROPERTY(bool isFavorites READ isFavorites)
    Q_PROPERTY(bool forMembers MEMBER forMembers)
    Q_PROPERTY(QString name READ name)
    Q_PROPERTY(QString preview READ preview)

public:
    enum class Type { emoji, favorites, pack };

    Type type = Type::emoji;
    StickerPack pack;
    bool forMembers = false;

    QString key() const
    {
        return QStringLiteral("%1/%2/%3").arg(int(type)).arg(int(forMembers)).arg(pack.id);
    }
    bool isEmoji() const { return type == Type::emoji; }
    bool isFavorites() const { return type == Type::favorites; }
    QString name() const;
    /// The animation of a pack's tab.
    QString preview() const { return type == Type::pack ? pack.previewPath() : QString(); }

    bool operator==(const PanelTab&) const = default;
};

/// One cell of a page: an emoji, a custom emoji or the way to make one. A cell that is none of them is the
/// gap of a favourite that no longer exists.
struct EmojiCell {
    Q_GADGET
    QML_VALUE_TYPE(emojiCell)
    Q_PROPERTY(QString emoji MEMBER emoji)
    Q_PROPERTY(QString asset MEMBER asset)
    Q_PROPERTY(QString customId MEMBER customId)
    Q_PROPERTY(jorvex::MediaReference picture MEMBER picture)
    Q_PROPERTY(bool isCreate MEMBER isCreate)
    Q_PROPERTY(bool isFavorite MEMBER isFavorite)

public:
    QString key;
    QString emoji;
    /// The emoji's animation; without one it shows as text.
    QString asset;
    QString customId;
    MediaReference picture;
    bool isCreate = false;
    bool isFavorite = false;

    bool operator==(const EmojiCell&) const = default;
};

QList<PanelTab> panelTabs(const QStringList& installedPackIds, const QList<StickerPack>& catalog,
                          bool isMember);
QList<EmojiCell> panelCells(const PanelTab& tab, const EmojiCollections& collections);

} // namespace jorvex
