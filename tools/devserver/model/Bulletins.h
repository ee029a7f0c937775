#pragma once

#include "tools/devserver/Backend.h"

namespace jorvex::devserver {

struct Bulletin {
    qint64 id = 0;
    QString title;
    QString content;
    QString summary;
    QString link;
    QStringList images;
    QDateTime createdAt;
    QStringList readBy;
    STORED_FIELDS(id, title, content, summary, link, images, createdAt, readBy)
};

/// The service's announcements to all users.
struct Bulletins {
    static constexpr auto section = "bulletins";
    /// Newest first.
    QList<Bulletin> items;
    /// No text, no banner.
    QString bannerText;
    QString bannerUrl;
    bool pinFirst = false;
    STORED_FIELDS(items, bannerText, bannerUrl, pinFirst)
};

/// Numbers and dates a bulletin, and tells everybody of it.
void publishBulletin(Backend& backend, Bulletin bulletin);

} // namespace jorvex::devserver
