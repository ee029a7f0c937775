#pragma once

#include "core/services/media/MediaReference.h"
#include "domain/emoji/EmojiCollections.h"
#include "shared/emoji/StickerPack.h"

#include <QQmlEngine>

// What the sticker store shows of the catalogue and of the user's collections, and how its lists move.
namespace jorvex {

/// One pack as the store lists it.
struct StorePackRow {
    Q_GADGET
    QML_VALUE_TYPE(storePack)
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString description MEMBER description)
    Q_PROPERTY(QString countText MEMBER countText)
    Q_PROPERTY(QString preview MEMBER preview)
    Q_PROPERTY(QStringList stickers MEMBER stickers)
    Q_PROPERTY(bool installed MEMBER installed)
    Q_PROPERTY(bool favorite MEMBER favorite)

public:
    QString id;
    QString name;
    QString description;
    QString countText;
    /// Asset paths of the animations.
    QString preview;
    QStringList stickers;
    bool installed = false;
    /// Whether the pack's preview emoji is a favourite emoji.
    bool favorite = false;

    bool operator==(const StorePackRow&) const = default;
};

/// One of the user's own emoji, numbered by its place.
struct CustomEmojiRow {
    Q_GADGET
    QML_VALUE_TYPE(customEmojiRow)
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(jorvex::MediaReference picture MEMBER picture)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(bool favorite MEMBER favorite)
    Q_PROPERTY(bool selected MEMBER selected)

public:
    QString id;
    MediaReference picture;
    QString title;
    bool favorite = false;
    bool selected = false;

    bool operator==(const CustomEmojiRow&) const = default;
};

/// The packs whose stored name or description holds the trimmed query, in any case; all for an empty one.
/// The translations of the built-in packs are not searched.
QList<StickerPack> matchingPacks(const QList<StickerPack>& catalog, const QString& query);

/// The catalogue's packs of the installed ids, in the user's order. Ids that the catalogue does not know are
/// left out; of two packs with one id the later one counts.
QList<StickerPack> installedPacks(const QList<StickerPack>& catalog, const QStringList& installedIds);

/// The list with the element at `from` dropped before the element that stood at `drop` (the list's length
/// drops it at the end). Positions outside the list leave it as it was.
template <class T>
QList<T> movedBefore(QList<T> list, qsizetype from, qsizetype drop)
{
    if (from < 0 || from >= list.size() || drop < 0 || drop > list.size())
        return list;
    list.move(from, from < drop ? drop - 1 : drop);
    return list;
}

/// The installed ids after a row of the shown packs has been dragged. The shown packs take the places that
/// they held among the stored ids, so ids without a pack in the catalogue keep theirs.
QStringList installedIdsAfterMove(const QStringList& installedIds, const QStringList& shownIds,
                                  qsizetype from, qsizetype drop);

/// "12 stickers", in the interface language.
QString stickerCountText(qsizetype count, AppLanguage language = currentLanguage());

StorePackRow storePackRow(const StickerPack& pack, const EmojiCollections& collections);
QList<CustomEmojiRow> customEmojiRows(const EmojiCollections& collections, const QSet<QString>& selected);

} // namespace jorvex
