#pragma once

#include "core/utils/Json.h"

#include <QUrl>

namespace jorvex {

/// An address that a bulletin may open: http or https, with a host and without user information. Anything
/// else gives an empty one.
QUrl bulletinLink(const Json& value);

/// One announcement of the service to all its users.
struct Bulletin {
    qint64 id = 0;
    QString title;
    QString content;
    QString summary;
    QUrl link;
    QStringList images;
    QDateTime createdAt;

    static Bulletin fromJson(const Json& json);
    bool operator==(const Bulletin&) const = default;
};

/// The banner, and the bulletins loaded so far, newest first.
struct BulletinInbox {
    QString bannerText;
    QUrl bannerLink;
    /// The bulletin row stays first in the inbox instead of being sorted by time.
    bool pinFirst = false;
    QList<Bulletin> list;
    int unread = 0;
    /// Older bulletins exist.
    bool more = false;

    static BulletinInbox fromJson(const Json& json);
    BulletinInbox withHistory(const QList<Bulletin>& older, bool hasMore) const;
    bool operator==(const BulletinInbox&) const = default;
};

} // namespace jorvex
