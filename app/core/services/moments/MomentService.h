#pragma once

#include "core/network/ApiClient.h"
#include "core/services/moments/Moment.h"

namespace jorvex {

/// One page of posts as the server gave it.
struct MomentPage {
    QList<Moment> moments;
    /// The number of rows before any were left out, which decides whether another page may follow.
    qsizetype rawCount = 0;
    std::optional<qint64> total;

    static MomentPage fromJson(const Json& data);
};

/// Of one author's page, the posts that another user may be shown: the author's own, published, for the
/// public or for friends. Whatever else the server lists is left out.
QList<Moment> friendPosts(const MomentPage& page, const QString& authorId);
/// Whether another page may follow the one given, the `number`th.
bool friendPostsContinue(const MomentPage& page, qint64 number);
/// The pictures that stand for a post in a row of thumbnails: a video's cover, or the pictures.
QStringList momentCovers(const Moment& moment);

/// What a publish sends: the text with its topics as the audience wants them, and the uploaded media.
struct MomentDraft {
    QString content;
    MomentContentType contentType = MomentContentType::text;
    QStringList mediaUrls;
    QStringList topics;
    std::optional<QString> videoThumbnail;
    MomentVisibility visibility = MomentVisibility::contacts;
};

/// The picture at the top of a user's timeline, with the version that a change of it must name.
struct TimelineCover {
    /// PNG or other picture bytes; none for the default cover.
    std::optional<QByteArray> bytes;
    qint64 version = 0;

    /// Nothing unless the version is an integer and the picture, when there is one, is Base64.
    static std::optional<TimelineCover> fromJson(const Json& data);
};

/// The timeline's endpoints. Ids travel as encoded segments, so a server's id steers no other path; the
/// writes that create something carry the caller's request id, by which the server recognises a repeat.
class MomentService : public QObject {
    Q_OBJECT

public:
    static constexpr qint64 pageSize = 20;

    explicit MomentService(ApiClient& api) : api_(api) {}

    /// The signed-in user's timeline: friends' and public posts, newest first.
    Task<ApiResponse<MomentPage>> feed(qint64 page);
    /// The posts of one author that the signed-in user may see.
    Task<ApiResponse<MomentPage>> userMoments(QString userId, qint64 page);
    /// The signed-in user's own posts, whatever their audience.
    Task<ApiResponse<MomentPage>> myMoments(qint64 page);
    Task<ApiResponse<Moment>> moment(QString id);
    Task<ApiResponse<QList<MomentTopic>>> hotTopics();
    Task<ApiResponse<QList<MomentComment>>> comments(QString momentId);

    /// The likes and the comments that others left on the user's posts, as the server lists them.
    Task<ApiResponse<QList<MomentNotice>>> receivedLikes();
    Task<ApiResponse<QList<MomentNotice>>> receivedComments();
    /// The posts that the user liked.
    Task<ApiResponse<MomentPage>> likedMoments();
    /// The post when it is published and the user may see it; a failure otherwise.
    Task<ApiResponse<Moment>> visibleMoment(QString id);

    Task<ApiResponse<MomentComment>> addComment(QString momentId, QString text, QString requestId);
    Task<ApiResponse<>> setLiked(QString momentId, bool liked);
    /// The data's "status" is 0 while the post waits for review.
    Task<ApiResponse<>> publish(MomentDraft draft, QString requestId);
    Task<ApiResponse<>> remove(QString momentId);
    Task<ApiResponse<>> setVisibility(QString momentId, MomentVisibility visibility);
    Task<ApiResponse<>> blockMoment(QString momentId);
    Task<ApiResponse<>> blockUser(QString userId);
    Task<ApiResponse<>> report(QString momentId, QString reason);
    Task<ApiResponse<>> markViewed();
    Task<ApiResponse<qint64>> unreadCount();
    Task<ApiResponse<std::optional<TimelineCover>>> cover(QString userId);
    /// Sets the owner's cover to the PNG, or to the default one when there is none. Code 409 says that the
    /// version is no longer the current one.
    Task<ApiResponse<>> changeCover(QString owner, qint64 version, std::optional<QByteArray> png);

private:
    ApiClient& api_;
};

extern const Provider<MomentService> momentServiceProvider;

/// A fresh version-4 UUID, for one write and all of its repeats.
QString newMomentRequestId();

} // namespace jorvex
