#pragma once

#include "tools/devserver/Store.h"

namespace jorvex::devserver {

enum class Audience { everyone = 1, friends = 2, chosen = 3, onlyMe = 4 };

struct MomentComment {
    qint64 id = 0;
    QString userId;
    QString content;
    QDateTime createdAt;
    STORED_FIELDS(id, userId, content, createdAt)
};

struct MomentLike {
    qint64 id = 0;
    QString userId;
    QDateTime at;
    STORED_FIELDS(id, userId, at)
};

struct Moment {
    qint64 id = 0;
    QString userId;
    QString content;
    int contentType = 1;
    QStringList mediaUrls;
    QString videoThumbnail;
    QStringList topics;
    Audience audience = Audience::friends;
    QStringList chosen;
    /// 1 published, 0 waiting for review.
    int status = 1;
    QDateTime createdAt;
    QList<MomentLike> likes;
    QList<MomentComment> comments;
    STORED_FIELDS(id, userId, content, contentType, mediaUrls, videoThumbnail, topics, audience, chosen,
                  status, createdAt, likes, comments)

    bool isLikedBy(const QString& userId) const
    {
        return std::ranges::any_of(likes, [&](const MomentLike& like) { return like.userId == userId; });
    }
};

/// Every post, newest last, and what each user keeps out of their timeline.
struct Moments {
    static constexpr auto section = "moments";
    QList<Moment> all;
    qint64 lastId = 0;
    qint64 lastCommentId = 0;
    qint64 lastLikeId = 0;
    /// By user: the posts and the authors that the user no longer wants to see.
    QMap<QString, QStringList> hiddenPosts;
    QMap<QString, QStringList> hiddenAuthors;
    /// By user, then by request id: the id of the post or comment that the request made.
    QMap<QString, QMap<QString, qint64>> madeByRequest;
    /// By user: when the user last looked at what others did to their posts.
    QMap<QString, QDateTime> viewedAt;
    /// By user: the upload that holds the cover picture; none for the default cover.
    QMap<QString, QString> covers;
    /// By user: how often the cover changed, which a change must name to take effect.
    QMap<QString, qint64> coverVersions;
    STORED_FIELDS(all, lastId, lastCommentId, lastLikeId, hiddenPosts, hiddenAuthors, madeByRequest, viewedAt,
                  covers, coverVersions)

    Moment* find(qint64 id)
    {
        const auto found = std::ranges::find(all, id, &Moment::id);
        return found == all.end() ? nullptr : &*found;
    }
};

} // namespace jorvex::devserver
