#pragma once

#include "core/async/Task.h"
#include "core/services/moments/Moment.h"

#include <QQmlEngine>
#include <QRectF>

namespace jorvex {

/// Shares a public post once the server still shows it, unchanged, to the same user: its pictures or video
/// as files with the author's name and the text, or the text alone. A share that outlives its button, its
/// post or its account ends without a word.
class MomentShareButtonState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(jorvex::Moment moment READ moment WRITE setMoment NOTIFY changed)
    Q_PROPERTY(bool shareable READ isShareable NOTIFY changed)
    Q_PROPERTY(bool busy READ isBusy NOTIFY changed)

public:
    const Moment& moment() const { return moment_; }
    void setMoment(const Moment& moment);
    bool isShareable() const;
    bool isBusy() const { return busy_; }

    /// `origin` is the button in the window's coordinates.
    Q_INVOKABLE void share(const QRectF& origin) { runShare(origin); }

signals:
    void changed();

private:
    Task<> runShare(QRectF origin);
    /// The post's media as local files, each from the cache or downloaded; throws when one cannot be had.
    Task<QStringList> localFiles(QStringList addresses, QString momentId);
    void setBusy(bool busy);

    Moment moment_;
    bool busy_ = false;
};

} // namespace jorvex
