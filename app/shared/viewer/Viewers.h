#pragma once

#include "core/async/Task.h"
#include "core/services/media/MediaReference.h"

#include <QQmlEngine>

namespace jorvex {

/// Opens pictures and videos over the whole window. A source is a MediaReference or a text from the server.
class Viewers : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    /// Pages through the pictures, beginning at one of them.
    Q_INVOKABLE static void showPhotos(const QVariantList& sources, int first = 0);
    /// A downloaded picture under its name, which is shared rather than saved.
    static void showPhotoFile(const QString& path, const QString& title);
    /// A video that is not `cacheable` leaves no trace on this device.
    Q_INVOKABLE static void showVideo(const QVariant& source, const QVariant& cover = {}, qint64 fileSize = 0,
                                      bool cacheable = true);

    Q_INVOKABLE static void savePhoto(const QVariant& source);
    Q_INVOKABLE static void sharePhoto(const QVariant& source);
    /// The server's large copy of a private picture; any other source as it is.
    Q_INVOKABLE static jorvex::MediaReference largeVariant(const QVariant& source);
};

} // namespace jorvex
