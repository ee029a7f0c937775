#pragma once

#include "core/async/Coordination.h"
#include "core/services/media/MediaReference.h"

#include <QQmlEngine>

namespace jorvex {

/// The cover of a local video, once it has been found.
class VideoDraftCover : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(jorvex::MediaReference picture MEMBER picture_ NOTIFY found)

public:
    ~VideoDraftCover() override { cancel_.cancel(); }

    Q_INVOKABLE void find(const QString& path) { load(path); }

signals:
    void found();

private:
    Task<> load(QString path);

    MediaReference picture_;
    CancelToken cancel_;
};

} // namespace jorvex
