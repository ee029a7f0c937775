#pragma once

#include "core/async/Task.h"

#include <QObject>
#include <QQmlEngine>

namespace jorvex {

/// The favourite id of a post's picture or video: the kind and the SHA-256 of its full address, so that one
/// picture reached by a relative or a full address is one favourite, and a video and a picture are two.
QString momentMediaId(const QString& fullUrl, bool video);
/// The MIME type that a forwarded picture or video is sent with.
QString momentMediaMime(const QString& fullUrl, bool video);
/// Only an absolute http or https address with a host and without user information is acted on.
bool isUsableMomentMedia(const QString& fullUrl);

/// The sheet that forwards a post's picture or video into a chat, saves it, or keeps it as a favourite, and
/// carries out the choice. A view that shows post media holds one: when the view goes, or another user signs
/// in, the flow stops without a word.
class MomentMediaActions : public QObject {
    Q_OBJECT
    QML_ELEMENT

public:
    using QObject::QObject;

    /// `cover` is a video's cover picture, for the favourite's and the forwarded message's thumbnail.
    Q_INVOKABLE void open(const QString& url, const QString& cover = {}, bool video = false)
    {
        run(url, cover, video);
    }

signals:
    /// The sheet has closed and what was chosen has been done, or the flow has stopped.
    void finished();

private:
    Task<> run(QString url, QString cover, bool video);
    Task<> flow(QString url, QString cover, bool video);
    void favourite(const QString& full, const QString& cover, bool video);
    Task<> forward(QString full, QString cover, bool video);
    /// Whether the user who opened the sheet is still the one signed in.
    bool active() const;
    void notify(const QString& text) const;

    QString uuid_;
};

} // namespace jorvex
