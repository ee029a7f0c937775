#pragma once

#include "core/services/media/MediaReference.h"

#include <QQmlEngine>
#include <QSize>

namespace jorvex {

/// Opens pictures and videos over the whole window. A source is a MediaReference or a text from the server.
class Viewers : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QSize placeholderSize READ placeholderSize CONSTANT)

public:
    /// Pages through the pictures, beginning at one of them.
    Q_INVOKABLE static void showPhotos(const QVariantList& sources, int first = 0);
    /// A downloaded picture under its name, which is shared rather than saved.
    static void showPhotoFile(const QString& path, const QString& title);
    /// A video that is not `cacheable` leaves no trace on this device. A `paddedClock` tells the time in
    /// two-digit minutes, as the chat's own player does.
    Q_INVOKABLE static void showVideo(const QVariant& source, const QVariant& cover = {}, qint64 fileSize = 0,
                                      bool cacheable = true, bool paddedClock = false);

    Q_INVOKABLE static void savePhoto(const QVariant& source);
    Q_INVOKABLE static void sharePhoto(const QVariant& source);
    /// The server's large copy of a private picture; any other source as it is.
    Q_INVOKABLE static jorvex::MediaReference largeVariant(const QVariant& source);
    /// "04:07", and from an hour on "01:02:03".
    Q_INVOKABLE static QString formatDuration(qint64 milliseconds);
    /// A player's clock: the whole minutes however many, then the seconds in two digits, as "0:03" or
    /// "62:05".
    Q_INVOKABLE static QString formatClock(qint64 milliseconds);
    /// What a small stand-in is decoded within, so that one that was loaded ahead is found in the cache.
    static QSize placeholderSize() { return {768, 2048}; }
};

} // namespace jorvex
