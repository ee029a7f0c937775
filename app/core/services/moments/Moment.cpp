/*
 * Reads posts, comments, notices and topics from JSON and derives the texts that are shown for
 * them. The readers fill a new record key by key, while the small helpers at the top settle how
 * null and empty values come out. For posts, toJson writes the part that a publish sends, and
 * withLike returns a changed copy instead of altering the record. The counter behind the read
 * stamps is the one piece of changing state that calls share here.
 */
#include "core/services/moments/Moment.h"

#include "core/async/Clock.h"
#include "core/i18n/AppLocalizations.h"
#include "core/i18n/RelativeTime.h"
#include "core/network/ApiConfig.h"

#include <QJsonArray>

#include <atomic>
#include <limits>

namespace jorvex {
namespace {

// Keeps three cases apart: null gives nullopt, an empty text stays empty, and other text is turned
// into a media address. The empty case returns early so that no address is built from nothing.
std::optional<QString> mediaAddress(const Json& value)
{
    const auto text = value.optString();
    if (!text)
        return std::nullopt;
    return text->isEmpty() ? *text : ApiConfig::getMediaUrl(*text);
}

// Null and an empty array stay different, and Moment::toJson keeps them so: the first is written
// as null, the second as [].
std::optional<QStringList> optStrings(const Json& value)
{
    if (value.isNull())
        return std::nullopt;
    return value.strings();
}

/// A post or comment without a time was made just now, as far as anyone can tell.
QDateTime timeOrNow(const Json& value)
{
    return value.isNull() ? Clock::now() : value.time();
}

void readRepliesOf(const Json& json)
{
    // The wire comment carries these; they are checked for their types and not kept.
    json["moment_id"].idText();
    json["reply_to_name"].optString();
    json["like_count"].optInteger();
    json["is_liked"].optBoolean();
    // This recurses: reading a reply as a comment comes back to this function for the reply's own
    // replies. A wrong type deep in the tree therefore fails the outermost comment as well.
    if (!json["replies"].isNull())
        json["replies"].list(&MomentComment::fromJson);
}

} // namespace

MomentVisibility momentVisibilityFromCode(qint64 code)
{
    // The range is checked before the cast because the enum names just 1 to 4. Code 3 becomes
    // selected, while 0 or 9 becomes publicAudience.
    return code >= 1 && code <= 4 ? MomentVisibility(code) : MomentVisibility::publicAudience;
}

QString momentVisibilityLabel(MomentVisibility visibility)
{
    switch (visibility) {
    case MomentVisibility::publicAudience:
        return localized("public_visibility");
    case MomentVisibility::contacts:
        return pickText("好友可见", "好友可見", "Friends only");
    case MomentVisibility::selected:
        return pickText("部分可见", "部分可見", "Selected Contacts");
    case MomentVisibility::privateAudience:
        // Leaves the switch, so the label for private posts also serves a value that has no enum
        // member.
        break;
    }
    return pickText("私密", "私密", "Private");
}

ReadStamp ReadStamp::next()
{
    // Atomic, so that records read on two threads at once still get different stamps. The first
    // stamp is 1, which is later than the 0 of a record built without one.
    static std::atomic<qint64> last = 0;
    return {++last};
}

Moment Moment::fromJson(const Json& json)
{
    json.object();
    Moment moment;
    // The stamp follows the order in which replies are parsed, not the order of the requests or of
    // createdAt.
    moment.read = ReadStamp::next();
    moment.id = json["id"].idText();
    moment.userId = json["user_id"].idText();
    moment.userName = json["user_name"].string();
    moment.userAvatar = mediaAddress(json["user_avatar"]);
    moment.content = json["content"].string();
    const auto type = json["content_type"];
    // The kind is checked before the number is read. Something that is no number, or a number
    // other than 2 and 3, leaves the default, text.
    if (type.isNumber() && type.number() == 2)
        moment.contentType = MomentContentType::image;
    else if (type.isNumber() && type.number() == 3)
        moment.contentType = MomentContentType::video;
    for (const auto& url : json["media_urls"].strings())
        moment.mediaUrls.append(ApiConfig::getMediaUrl(url));
    moment.videoThumbnail = mediaAddress(json["video_thumbnail"]);
    moment.topics = json["topics"].strings();
    moment.visibility = momentVisibilityFromCode(json["visibility"].integer(1));
    moment.selectedContacts = optStrings(json["selected_contacts"]);
    moment.createdAt = timeOrNow(json["created_at"]);
    moment.likeCount = json["like_count"].integer();
    moment.commentCount = json["comment_count"].integer();
    moment.shareCount = json["share_count"].integer();
    moment.isLiked = json["is_liked"].boolean();
    // A post without a status counts as published, which lets it through friendPosts and
    // visibleMoment.
    moment.status = json["status"].integer(1);
    moment.reviewReason = json["review_reason"].optString();
    return moment;
}

QJsonObject Moment::toJson() const
{
    // A default QJsonValue is null, so an absent text keeps its key in the object.
    const auto orNull = [](const std::optional<QString>& text) {
        return text ? QJsonValue(*text) : QJsonValue();
    };
    return {{"content", content},
            {"content_type", int(contentType)},
            {"media_urls", QJsonArray::fromStringList(mediaUrls)},
            {"video_thumbnail", orNull(videoThumbnail)},
            {"topics", QJsonArray::fromStringList(topics)},
            {"visibility", int(visibility)},
            {"selected_contacts",
             selectedContacts ? QJsonValue(QJsonArray::fromStringList(*selectedContacts)) : QJsonValue()}};
}

QString Moment::timeAgo() const
{
    return relativeTime(createdAt, Clock::now(), {});
}

QString Moment::about() const
{
    constexpr qsizetype longest = 40;
    // The first trim removes leading blank lines, which would otherwise make the first section
    // empty; the second removes spaces at the end of that line. "\n Hello \nWorld" gives "Hello".
    const auto start = content.trimmed().section(u'\n', 0, 0).trimmed();
    if (start.isEmpty())
        return userName;
    // A line of 41 units is cut to 40 and an ellipsis; one of 40 stays whole.
    return userName + localized("label_separator") +
           (start.size() > longest ? start.left(longest) + u'…' : start);
}

// Asking for the state that the post already has leaves the count alone: a liked post with 5 likes
// stays at 5, and unliking it gives 4. The copy keeps the read stamp, so it does not pass for a
// later reading.
Moment Moment::withLike(bool liked) const
{
    auto moment = *this;
    // The server's count may be anything: it neither wraps round nor goes below zero.
    if (liked != isLiked)
        moment.likeCount = liked
                               ? (likeCount < std::numeric_limits<qint64>::max() ? likeCount + 1 : likeCount)
                               : (likeCount > 0 ? likeCount - 1 : 0);
    moment.isLiked = liked;
    return moment;
}

MomentComment MomentComment::fromJson(const Json& json)
{
    json.object();
    readRepliesOf(json);
    MomentComment comment;
    comment.id = json["id"].idText();
    comment.userId = json["user_id"].idText();
    comment.userName = json["user_name"].string();
    comment.userAvatar = mediaAddress(json["user_avatar"]);
    comment.content = json["content"].string();
    comment.createdAt = timeOrNow(json["created_at"]);
    return comment;
}

QString MomentComment::timeAgo() const
{
    return relativeTime(createdAt, Clock::now(), {.weeks = false});
}

MomentNotice MomentNotice::fromJson(const Json& json)
{
    json.object();
    MomentNotice notice;
    notice.type = json["type"].text();
    bool isNumber = false;
    // Text that is no whole number, or one too large for 64 bits, clears isNumber.
    const auto id = json["id"].idText().toLongLong(&isNumber);
    notice.id = isNumber ? id : 0;
    notice.momentId = json["moment_id"].idText();
    notice.userId = json["user_id"].idText();
    notice.userName = json["user_name"].string();
    notice.userAvatar = mediaAddress(json["user_avatar"]).value_or(QString());
    notice.content = json["content"].string();
    notice.brief = json["moment_brief"].string();
    // One notice with a time that does not read keeps its text; it does not take the list down.
    notice.createdAt = json["created_at"].tryTime().value_or(QDateTime());
    if (!notice.createdAt.isValid())
        notice.createdAtText = json["created_at"].value().toString();
    return notice;
}

QString MomentNotice::timeAgo() const
{
    return createdAt.isValid() ? relativeTime(createdAt, Clock::now(), {.weeks = false, .dashedDate = true})
                               : createdAtText;
}

MomentTopic MomentTopic::fromJson(const Json& json)
{
    json.object();
    // Both reads check the type and drop the value.
    json["post_count"].optInteger();
    json["is_hot"].optBoolean();
    return {json["id"].idText(), json["name"].string()};
}

} // namespace jorvex
