/*
 * Reads bulletins and the inbox around them from JSON. BulletinInbox::fromJson builds each entry
 * through Bulletin::fromJson, and links from either go through bulletinLink, so a refused address
 * becomes an empty QUrl and the bulletin itself is kept.
 */
#include "domain/chat/summaries/Bulletin.h"

namespace jorvex {

QUrl bulletinLink(const Json& value)
{
    const QUrl url(value.tryString().value_or(QString()).trimmed());
    const bool isWeb = url.scheme() == "http" || url.scheme() == "https";
    // QUrl lower-cases the scheme, so "HTTPS" passes too. An address of the form user@host is
    // refused for its user part.
    return url.isValid() && isWeb && !url.host().isEmpty() && url.userInfo().isEmpty() ? url : QUrl();
}

Bulletin Bulletin::fromJson(const Json& json)
{
    Bulletin bulletin{
        .id = json["id"].required().integer(),
        .title = json["title"].required().string(),
        .content = json["content"].required().string(),
        .summary = json["summary"].string(),
        .link = bulletinLink(json["link"]),
        .createdAt = json["created_at"].tryTime().value_or(QDateTime()),
    };
    for (const auto& image : json["images"].items()) {
        // Entries that are not strings are skipped, so one bad image does not cost the whole
        // bulletin.
        if (image.isString())
            bulletin.images.append(image.string());
    }
    return bulletin;
}

BulletinInbox BulletinInbox::fromJson(const Json& json)
{
    json.object();
    BulletinInbox inbox{
        .pinFirst = json["pin_first"].isTrue(),
        .list = json["list"].list(&Bulletin::fromJson),
        .unread = int(json["unread"].integer()),
        .more = json["more"].isTrue(),
    };
    // A banner that is not enabled leaves text and link empty; an enabled one has to bring its
    // text.
    if (const auto banner = json["banner"]; banner["enabled"].isTrue()) {
        inbox.bannerText = banner["text"].required().string().trimmed();
        inbox.bannerLink = bulletinLink(banner["url"]);
    }
    return inbox;
}

BulletinInbox BulletinInbox::withHistory(const QList<Bulletin>& older, bool hasMore) const
{
    auto inbox = *this;
    // Appending neither sorts nor removes duplicates, so the older page has to start where this
    // list stops to keep it newest first. Banner, pin and unread count carry over from the copy.
    inbox.list.append(older);
    inbox.more = hasMore;
    return inbox;
}

} // namespace jorvex
