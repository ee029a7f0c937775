#pragma once

#include "core/services/moments/Moment.h"

#include <QObject>
#include <QQmlEngine>

namespace jorvex {

/// Opens a post's pictures and video over the whole window, where a long press or a secondary click offers
/// to forward, save or keep them.
class MomentViewer : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    /// Pages through the post's pictures, beginning at one of them.
    Q_INVOKABLE static void showPhotos(const QStringList& urls, int first = 0);
    Q_INVOKABLE static void showVideo(const QString& url, const QString& cover);
    /// A post's video, or its pictures from the one at `index`.
    Q_INVOKABLE static void showMedia(const jorvex::Moment& moment, int index);
};

} // namespace jorvex
