#pragma once

#include "core/utils/Json.h"

#include <QDateTime>
#include <QtQml/qqmlregistration.h>

// The timeline's records as the server sends them. Every fromJson throws JsonError for a value of the wrong
// type, which makes the whole reply unreadable; a missing key or a null takes the default.
namespace jorvex {

enum class MomentContentType { text = 1, image = 2, video = 3 };

/// Who may see a post. The wire code is the member's value; any other code reads as public.
enum class MomentVisibility { publicAudience = 1, contacts = 2, selected = 3, privateAudience = 4 };

MomentVisibility momentVisibilityFromCode(qint64 code);
QString momentVisibilityLabel(MomentVisibility visibility);

/// When a copy of a record was read from the server, as a number that only grows. Two copies that differ only
/// in it are the same record, so that a list of posts read again changes no row that stayed as it was.
struct ReadStamp {
    qint64 order = 0;

    /// A stamp later than every one made before.
    static ReadStamp next();
    bool isLaterThan(ReadStamp other) const { return order > other.order; }
    bool operator==(const ReadStamp&) const { return true; }
};

/// One post of the timeline.
struct Moment {
    Q_GADGET
    QML_VALUE_TYPE(moment)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString userId MEMBER userId CONSTANT)
    Q_PROPERTY(QString userName MEMBER userName CONSTANT)
    Q_PROPERTY(QString userAvatar READ avatar CONSTANT)
    Q_PROPERTY(QString content MEMBER content CONSTANT)
    Q_PROPERTY(bool isVideo READ isVideo CONSTANT)
    Q_PROPERTY(QStringList mediaUrls MEMBER mediaUrls CONSTANT)
    Q_PROPERTY(QString videoThumbnail READ thumbnail CONSTANT)
    Q_PROPERTY(QStringList topics MEMBER topics CONSTANT)
    Q_PROPERTY(int visibility READ visibilityCode CONSTANT)
    Q_PROPERTY(QDateTime createdAt MEMBER createdAt CONSTANT)
    Q_PROPERTY(qint64 likeCount MEMBER likeCount CONSTANT)
    Q_PROPERTY(qint64 commentCount MEMBER commentCount CONSTANT)
    Q_PROPERTY(bool isLiked MEMBER isLiked CONSTANT)
    Q_PROPERTY(QString timeAgo READ timeAgo CONSTANT)
    Q_PROPERTY(QString about READ about CONSTANT)

public:
    QString id;
    QString userId;
    QString userName;
    std::optional<QString> userAvatar;
    QString content;
    MomentContentType contentType = MomentContentType::text;
    /// Full addresses, in the author's order.
    QStringList mediaUrls;
    std::optional<QString> videoThumbnail;
    /// Without "#".
    QStringList topics;
    MomentVisibility visibility = MomentVisibility::publicAudience;
    std::optional<QStringList> selectedContacts;
    QDateTime createdAt;
    qint64 likeCount = 0;
    qint64 commentCount = 0;
    qint64 shareCount = 0;
    bool isLiked = false;
    /// The server's review state; 1 is published.
    qint64 status = 1;
    std::optional<QString> reviewReason;
    /// Of two copies of a post, the one read later is the fresher.
    ReadStamp read;

    static Moment fromJson(const Json& json);
    /// What a publish sends of the post: no id, author, counters, status or time.
    QJsonObject toJson() const;

    bool isVideo() const { return contentType == MomentContentType::video; }
    QString avatar() const { return userAvatar.value_or(QString()); }
    QString thumbnail() const { return videoThumbnail.value_or(QString()); }
    int visibilityCode() const { return int(visibility); }
    /// "刚刚", "5分钟前", "2w ago" or the month and day, by the clock and the interface language.
    QString timeAgo() const;
    /// Which post it is, as a reader is told with each of its actions, which every post has alike: the
    /// author and the start of the text's first line, in the interface language.
    QString about() const;

    /// The same post liked or not by the signed-in user, with its count moved to match.
    Moment withLike(bool liked) const;
    bool operator==(const Moment&) const = default;
};

/// One comment under a post.
struct MomentComment {
    Q_GADGET
    QML_VALUE_TYPE(momentComment)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString userId MEMBER userId CONSTANT)
    Q_PROPERTY(QString userName MEMBER userName CONSTANT)
    Q_PROPERTY(QString userAvatar READ avatar CONSTANT)
    Q_PROPERTY(QString content MEMBER content CONSTANT)
    Q_PROPERTY(QString timeAgo READ timeAgo CONSTANT)

public:
    QString id;
    QString userId;
    QString userName;
    std::optional<QString> userAvatar;
    QString content;
    QDateTime createdAt;

    static MomentComment fromJson(const Json& json);
    QString avatar() const { return userAvatar.value_or(QString()); }
    /// As a post's, but without weeks: from seven days on, the month and day.
    QString timeAgo() const;
    bool operator==(const MomentComment&) const = default;
};

/// A like or comment that someone else left on one of the user's posts.
struct MomentNotice {
    Q_GADGET
    QML_VALUE_TYPE(momentNotice)
    Q_PROPERTY(QString key READ key CONSTANT)
    Q_PROPERTY(bool isLike READ isLike CONSTANT)
    Q_PROPERTY(QString type MEMBER type CONSTANT)
    Q_PROPERTY(QString momentId MEMBER momentId CONSTANT)
    Q_PROPERTY(QString userId MEMBER userId CONSTANT)
    Q_PROPERTY(QString userName MEMBER userName CONSTANT)
    Q_PROPERTY(QString userAvatar MEMBER userAvatar CONSTANT)
    Q_PROPERTY(QString content MEMBER content CONSTANT)
    Q_PROPERTY(QString brief MEMBER brief CONSTANT)
    Q_PROPERTY(QString timeAgo READ timeAgo CONSTANT)

public:
    /// "like" for a like; a comment is "received_comment", "received_reply" or whatever else the server says.
    QString type;
    /// 0 when the server gave none that reads as a number; such a notice is never marked.
    qint64 id = 0;
    QString momentId;
    QString userId;
    QString userName;
    QString userAvatar;
    QString content;
    QString brief;
    QDateTime createdAt;
    /// The server's text of the time, shown as it is when it does not read as one.
    QString createdAtText;

    static MomentNotice fromJson(const Json& json);
    bool isLike() const { return type == "like"; }
    /// Unique in a list of both kinds.
    QString key() const { return type + '/' + QString::number(id) + '/' + momentId + '/' + userId; }
    QString timeAgo() const;
    bool operator==(const MomentNotice&) const = default;
};

/// A hot topic.
struct MomentTopic {
    QString id;
    QString name;

    static MomentTopic fromJson(const Json& json);
    bool operator==(const MomentTopic&) const = default;
};

/// The objects of a reply's "list", each read by fromJson; an absent list is empty.
template <class Record>
QList<Record> momentList(const Json& data)
{
    const auto list = data["list"];
    if (!list.isNull() && !list.isArray())
        throw JsonError("list is no list");
    return list.list(&Record::fromJson);
}

} // namespace jorvex
