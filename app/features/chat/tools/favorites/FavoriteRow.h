#pragma once

#include "domain/chat/favorites/FavoriteMessageEntry.h"

#include <QQmlEngine>

namespace jorvex {

/// One favourite as its row shows it.
struct FavoriteRow {
    Q_GADGET
    QML_VALUE_TYPE(favoriteRow)
    Q_PROPERTY(QString key MEMBER key CONSTANT)
    Q_PROPERTY(QString chatName MEMBER chatName CONSTANT)
    Q_PROPERTY(QString sender MEMBER sender CONSTANT)
    Q_PROPERTY(QString preview MEMBER preview CONSTANT)
    Q_PROPERTY(QString collected MEMBER collected CONSTANT)
    Q_PROPERTY(QString icon MEMBER icon CONSTANT)
    Q_PROPERTY(bool isPhoto MEMBER isPhoto CONSTANT)
    Q_PROPERTY(QString photo MEMBER photo CONSTANT)
    Q_PROPERTY(QString photoThumbnail MEMBER photoThumbnail CONSTANT)
    Q_PROPERTY(bool isLocation MEMBER isLocation CONSTANT)
    Q_PROPERTY(QString coordinates MEMBER coordinates CONSTANT)
    Q_PROPERTY(QString map MEMBER map CONSTANT)
    Q_PROPERTY(QString actionIcon MEMBER actionIcon CONSTANT)
    Q_PROPERTY(QString actionTip MEMBER actionTip CONSTANT)

public:
    /// The chat id, "_" and the message id.
    QString key;
    QString chatName;
    QString sender;
    QString preview;
    /// "MM-dd HH:mm".
    QString collected;
    QString icon;
    bool isPhoto = false;
    QString photo;
    QString photoThumbnail;
    bool isLocation = false;
    /// "31.200000, 121.500000".
    QString coordinates;
    QString map;
    QString actionIcon;
    QString actionTip;

    static FavoriteRow from(const FavoriteMessageEntry& entry);
    bool operator==(const FavoriteRow&) const = default;
};

/// The picture of a photo favourite: its media address, else its thumbnail; empty for none.
QString favoritePhotoSource(const FavoriteMessageEntry& entry);

/// The icon of a favourite's kind.
QString favoriteTypeIcon(MessageItemType type);

} // namespace jorvex
