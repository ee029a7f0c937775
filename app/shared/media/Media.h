#pragma once

#include "core/services/media/MediaReference.h"

#include <QQmlEngine>

namespace jorvex {

/// Makes the `source` of a Picture or a VideoSource out of anything but a text from the server.
class Media : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    Q_INVOKABLE static jorvex::MediaReference localFile(const QString& path)
    {
        return MediaReference::localFile(path);
    }
    /// For a text that this client wrote itself; see MediaReference::own.
    Q_INVOKABLE static jorvex::MediaReference own(const QString& text) { return MediaReference::own(text); }
    /// Asks ahead of time, as a pointer goes down on a video's cover, what playing the server's video at this
    /// address would otherwise wait for.
    Q_INVOKABLE static void prepareVideo(const QString& address);
};

/// A MediaReference as it is. A text counts as the server's, so no binding can open a local file by mistake.
MediaReference referenceOf(const QVariant& source);

} // namespace jorvex
