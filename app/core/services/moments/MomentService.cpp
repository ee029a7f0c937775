/*
 * Sends the timeline's requests and narrows what comes back for display. Most service methods
 * build a path or body and return the client's task directly; visibleMoment, addComment and
 * unreadCount wait for the reply in order to check or convert it. The free functions work on
 * records already read: friendPosts filters a page, friendPostsContinue decides on paging from the
 * unfiltered count, and momentCovers picks thumbnails. Likes, blocks and the viewed mark are sent
 * as repeatable, while addComment and publish carry a request id.
 */
#include "core/services/moments/MomentService.h"

#include "core/network/FormData.h"
#include "core/utils/OrderedJson.h"

#include <QJsonArray>
#include <QUuid>

namespace jorvex {

const Provider<MomentService> momentServiceProvider{
    Lifetime::account, [] { return std::make_unique<MomentService>(apiClientProvider()); }};

QString newMomentRequestId()
{
    // Gives the 36-character form, hyphens included.
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

MomentPage MomentPage::fromJson(const Json& data)
{
    MomentPage page;
    page.moments = momentList<Moment>(data);
    // Taken here, before friendPosts filters. A full page of which 3 posts are left still has a
    // rawCount of 20, so paging goes on.
    page.rawCount = page.moments.size();
    // A total that is no integer becomes nullopt and does not fail the page; friendPostsContinue
    // then goes by the row count alone.
    page.total = data["total"].tryInteger();
    return page;
}

QList<Moment> friendPosts(const MomentPage& page, const QString& authorId)
{
    QList<Moment> posts;
    for (const auto& moment : page.moments) {
        // Posts without an id are dropped as well, since requests about a post name it by id. The
        // page itself is not changed, so its rawCount remains valid for friendPostsContinue.
        if (moment.userId == authorId && moment.status == 1 && !moment.id.isEmpty() &&
            (moment.visibility == MomentVisibility::publicAudience ||
             moment.visibility == MomentVisibility::contacts))
            posts.append(moment);
    }
    return posts;
}

std::optional<TimelineCover> TimelineCover::fromJson(const Json& data)
{
    const auto version = data["version"].tryInteger();
    // A cover without a version is refused even if its picture is good, because changeCover has to
    // send a version.
    if (!data.isObject() || !version)
        return std::nullopt;
    TimelineCover cover{.version = *version};
    const auto image = data["image"];
    // A null image is a proper answer, the default cover: the version comes back without bytes.
    // That differs from nullopt, which says that the reply could not be read.
    if (image.isNull())
        return cover;
    const auto text = image.tryString();
    if (!text)
        return std::nullopt;
    // With this option a stray character fails the decoding instead of being skipped. An empty
    // result is refused too, so bytes that are set hold at least one byte.
    auto decoded = QByteArray::fromBase64Encoding(text->toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.isEmpty())
        return std::nullopt;
    cover.bytes = std::move(decoded.decoded);
    return cover;
}

bool friendPostsContinue(const MomentPage& page, qint64 number)
{
    // A page of 19 rows is taken as the last, whatever the total says.
    if (page.rawCount != MomentService::pageSize)
        return false;
    // Pages count from 1. With a total of 40, page 1 gives 20 < 40 and goes on, and page 2 gives
    // 40 < 40 and stops. Without a total, a full page is assumed to have a successor, so a list of
    // exactly 20 posts costs one more request.
    return page.total ? number * MomentService::pageSize < *page.total : true;
}

QStringList momentCovers(const Moment& moment)
{
    QStringList covers;
    if (moment.isVideo())
        covers.append(moment.thumbnail());
    else if (moment.contentType == MomentContentType::image)
        covers = moment.mediaUrls;
    // A video without a cover has added an empty text above; removing it gives an empty list
    // instead of a blank picture. A text post also ends with an empty list.
    covers.removeAll(QString());
    return covers;
}

Task<ApiResponse<MomentPage>> MomentService::feed(qint64 page)
{
    return api_.get(ApiPath("moment/list").with("page", page).with("page_size", pageSize),
                    &MomentPage::fromJson, {.fresh = true});
}

Task<ApiResponse<MomentPage>> MomentService::userMoments(QString userId, qint64 page)
{
    return api_.get(
        ApiPath("moment/list").with("user_id", userId).with("page", page).with("page_size", pageSize),
        &MomentPage::fromJson, {.fresh = true});
}

Task<ApiResponse<MomentPage>> MomentService::myMoments(qint64 page)
{
    return api_.get(ApiPath("moment/my/moments").with("page", page).with("page_size", pageSize),
                    &MomentPage::fromJson, {.fresh = true});
}

Task<ApiResponse<Moment>> MomentService::moment(QString id)
{
    return api_.get(ApiPath("moment") / id, &Moment::fromJson, {.fresh = true});
}

Task<ApiResponse<QList<MomentTopic>>> MomentService::hotTopics()
{
    return api_.get("moment/topics/hot", &momentList<MomentTopic>);
}

Task<ApiResponse<QList<MomentComment>>> MomentService::comments(QString momentId)
{
    // The page is fixed at 1, so this asks for the first 20 comments and no more.
    return api_.get((ApiPath("moment") / momentId / "comments").with("page", 1).with("page_size", pageSize),
                    &momentList<MomentComment>, {.fresh = true});
}

Task<ApiResponse<QList<MomentNotice>>> MomentService::receivedLikes()
{
    return api_.get("moment/my/received-likes", &momentList<MomentNotice>, {.fresh = true});
}

Task<ApiResponse<QList<MomentNotice>>> MomentService::receivedComments()
{
    return api_.get(ApiPath("moment/my/comments").with("type", "all"), &momentList<MomentNotice>,
                    {.fresh = true});
}

Task<ApiResponse<MomentPage>> MomentService::likedMoments()
{
    return api_.get("moment/my/likes", &MomentPage::fromJson, {.fresh = true});
}

Task<ApiResponse<Moment>> MomentService::visibleMoment(QString id)
{
    auto response = co_await api_.get(ApiPath("moment") / id / "detail", &Moment::fromJson, {.fresh = true});
    // A post can arrive whole and still not be published. Turning it into a failure here spares
    // callers a check of the status. A failed reply, or a success without data, passes through as
    // it is.
    if (response.isSuccess() && response.data && response.data->status != 1)
        co_return ApiFailure{1, "not published"};
    co_return response;
}

// The texts are taken by value, so the coroutine's frame owns them for as long as it is suspended.
Task<ApiResponse<MomentComment>> MomentService::addComment(QString momentId, QString text, QString requestId)
{
    const auto response = co_await api_.post(ApiPath("moment") / momentId / "comment",
                                             QJsonObject{{"content", text}, {"request_id", requestId}});
    co_return response.read(&MomentComment::fromJson, "a comment");
}

Task<ApiResponse<>> MomentService::setLiked(QString momentId, bool liked)
{
    // Liking twice leaves one like, so a repeat does no harm.
    return api_.post(ApiPath("moment") / momentId / (liked ? "like" : "unlike"), QJsonValue(),
                     {.repeatable = true});
}

Task<ApiResponse<>> MomentService::publish(MomentDraft draft, QString requestId)
{
    OrderedJson body;
    body.add("content", draft.content);
    body.add("content_type", int(draft.contentType));
    body.add("media_urls", QJsonArray::fromStringList(draft.mediaUrls));
    // An absent thumbnail leaves the key out, whereas Moment::toJson writes a null.
    if (draft.videoThumbnail)
        body.add("video_thumbnail", *draft.videoThumbnail);
    body.add("topics", QJsonArray::fromStringList(draft.topics));
    body.add("visibility", int(draft.visibility));
    body.add("request_id", requestId);
    return api_.post("moment/publish", body);
}

Task<ApiResponse<>> MomentService::remove(QString momentId)
{
    return api_.remove(ApiPath("moment") / momentId);
}

Task<ApiResponse<>> MomentService::setVisibility(QString momentId, MomentVisibility visibility)
{
    // The cast gives the wire code, so contacts is sent as 2. The body names no other field of the
    // post.
    return api_.put(ApiPath("moment") / momentId, QJsonObject{{"visibility", int(visibility)}});
}

Task<ApiResponse<>> MomentService::blockMoment(QString momentId)
{
    return api_.post(ApiPath("moment") / momentId / "block", QJsonValue(), {.repeatable = true});
}

Task<ApiResponse<>> MomentService::blockUser(QString userId)
{
    return api_.post(ApiPath("moment/block-user") / userId, QJsonValue(), {.repeatable = true});
}

Task<ApiResponse<>> MomentService::report(QString momentId, QString reason)
{
    return api_.post("report",
                     QJsonObject{{"target_type", "moment"}, {"target_id", momentId}, {"reason", reason}});
}

Task<ApiResponse<>> MomentService::markViewed()
{
    return api_.post("moment/mark-viewed", QJsonValue(), {.repeatable = true});
}

Task<ApiResponse<qint64>> MomentService::unreadCount()
{
    const auto response = co_await api_.get("moment/unread-count", {.fresh = true});
    co_return response.read(
        [](const Json& data) -> qint64 {
            // Lenient, so that an odd count reads as 0 and not as an error. A number loses its
            // fraction, 2.9 becoming 2; the text "12" gives 12 and "many" gives 0.
            if (!data.isObject())
                return 0;
            const auto count = data["count"];
            if (count.isNumber())
                return qint64(count.number());
            bool ok = false;
            const auto parsed = count.text().toLongLong(&ok);
            return ok ? parsed : 0;
        },
        "the unread count");
}

Task<ApiResponse<std::optional<TimelineCover>>> MomentService::cover(QString userId)
{
    // One entry asks for each cover, and asks again only when the cover may have changed.
    return api_.get(ApiPath("moment/cover").with("user_id", userId), &TimelineCover::fromJson,
                    {.afterChange = true});
}

Task<ApiResponse<>> MomentService::changeCover(QString owner, qint64 version, std::optional<QByteArray> png)
{
    FormData form;
    // The reset field tells the two uses apart: "0" comes with a file, "1" comes without one and
    // asks for the default cover. The test is whether a picture was passed, not how long it is.
    form.addField("owner", owner)
        .addField("version", QString::number(version))
        .addField("reset", png ? "0" : "1");
    if (png)
        form.addBytes("file", *png, "cover.png", "image/png");
    return api_.upload("moment/cover", form);
}

} // namespace jorvex
