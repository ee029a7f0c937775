/*
 * Serves the timeline: publishing, reading, liking, commenting on and hiding posts, the notices
 * about them, and each user's cover picture. The posts live in the Moments state, where new ones
 * are appended, so pageOf walks backwards to show the newest first. Handlers that take a post from
 * the path go through visible, or through own when they change or remove the post, so access is
 * settled before anything is touched. publish and comment run inside oncePerRequest, which turns a
 * repeated request into a lookup. Likes and comments by others are pushed to the post's author.
 */
#include "tools/devserver/DemoPictures.h"
#include "tools/devserver/Routes.h"
#include "tools/devserver/Uploads.h"
#include "tools/devserver/endpoints/MomentAccess.h"
#include "tools/devserver/model/Moments.h"

#include <QMimeDatabase>

namespace jorvex::devserver {
namespace {

constexpr int contentLimit = 10'000;
constexpr int mediaLimit = 9;
constexpr int commentLimit = 1'000;

Moments& moments(Request& request)
{
    return request.backend.state<Moments>();
}

/// The post that the path names, if the caller may see it; else as if there were none.
Moment& visible(Request& request)
{
    return visibleMoment(request, request.param("moment"));
}

// Visibility is tested before ownership: a post the caller may not see gives 404, and one that is
// merely someone else's gives 403.
Moment& own(Request& request)
{
    auto& moment = visible(request);
    require(moment.userId == request.userId(), {403, "无权操作该动态"});
    return moment;
}

QJsonObject commentJson(Request& request, const Moment& moment, const MomentComment& comment)
{
    return merged(authorFields(request, comment.userId), {{"id", comment.id},
                                                          {"moment_id", moment.id},
                                                          {"content", comment.content},
                                                          {"created_at", wireTime(comment.createdAt)}});
}

/// The posts that pass the test and that the caller may see, newest first, one page of them. Only the page's
/// posts are written out, so that a long timeline pages as fast as a short one.
Response pageOf(Request& request, const std::function<bool(const Moment&)>& test)
{
    // Pointers into the stored list, which spare copying the posts; the list must not change while
    // they are in use.
    QList<const Moment*> shown;
    const auto& all = moments(request).all;
    for (auto moment = all.crbegin(); moment != all.crend(); ++moment) {
        if (test(*moment) && canSeeMoment(request, *moment, request.userId()))
            shown.append(&*moment);
    }
    // The upper bound keeps number * size well within 64 bits: at most 1'000'000 * 1'000'000.
    constexpr qint64 usualSize = 20, largest = 1'000'000;
    const auto number = std::clamp<qint64>(request.queryInteger("page", 1), 1, largest);
    const auto size = std::clamp<qint64>(request.queryInteger("page_size", usualSize), 1, largest);
    QJsonArray rows;
    // With 45 posts and a size of 20, page 3 covers indexes 40 to 44, and page 4 starts at 60 and
    // stays empty while total is still 45.
    for (auto index = (number - 1) * size; index < std::min<qint64>(number * size, shown.size()); ++index)
        rows.append(momentJson(request, *shown[index]));
    return QJsonObject{{"list", rows}, {"total", shown.size()}, {"page", number}, {"page_size", size}};
}

Response list(Request& request)
{
    const auto author = request.query("user_id");
    if (author.isEmpty())
        return pageOf(request, [](const Moment&) { return true; });
    const auto* user = request.backend.accounts().findUser(author);
    require(user != nullptr, {404, "用户不存在"});
    return pageOf(request, [&](const Moment& moment) { return moment.userId == user->uuid; });
}

Response mine(Request& request)
{
    return pageOf(request, [&](const Moment& moment) { return moment.userId == request.userId(); });
}

Response one(Request& request)
{
    return momentJson(request, visible(request));
}

Response comments(Request& request)
{
    const auto& moment = visible(request);
    QJsonArray rows;
    for (const auto& comment : moment.comments)
        rows.append(commentJson(request, moment, comment));
    return request.page(rows);
}

/// Makes something once per request id: a repeat is answered with what the first one made.
template <class Make>
Response oncePerRequest(Request& request, Make make)
{
    // Without a request id nothing is looked up or remembered, so each such call makes something
    // new.
    const auto requestId = request.text("request_id");
    require(requestId.size() <= 128, {400, "请求编号无效"});
    auto& made = moments(request).madeByRequest[request.userId()];
    if (!requestId.isEmpty()) {
        // The stored id is handed to make, which builds the answer from what exists now and
        // refuses if it finds nothing.
        if (const auto earlier = made.constFind(requestId); earlier != made.cend())
            return make(std::optional<qint64>(*earlier));
    }
    const auto answer = make(std::optional<qint64>());
    // make must answer with an object whose id is the number of what it made, because a repeat is
    // resolved by that number.
    if (!requestId.isEmpty())
        made.insert(requestId, answer.data()["id"].toInteger());
    return answer;
}

Response comment(Request& request)
{
    auto& moment = visible(request);
    const auto content = request.requiredText("content");
    require(content.size() <= commentLimit, {400, "评论内容过长"});
    return oncePerRequest(request, [&](std::optional<qint64> earlier) -> Response {
        if (earlier) {
            // Searched among this post's comments only, so a request id already used for a comment
            // on another post ends in 409.
            const auto* found = findBy(moment.comments, &MomentComment::id, *earlier);
            require(found != nullptr, {409, "请求编号已使用"});
            return commentJson(request, moment, *found);
        }
        auto& all = moments(request);
        // One counter serves all posts, so a comment's id is unique across them and not just
        // within its own post.
        moment.comments.append({++all.lastCommentId, request.userId(), content, now()});
        const auto json = commentJson(request, moment, moment.comments.constLast());
        // Reached only when a comment is really made, so a repeat does not notify twice; authors
        // hear nothing of their own comments.
        if (moment.userId != request.userId())
            request.backend.push(moment.userId, "moment_comment", json);
        return json;
    });
}

/// Tells the author that someone else's like came or went, with the post's likes as they now stand, so that
/// the author's count follows each one whatever it had counted before.
void tellLikes(Request& request, const Moment& moment, const QString& type)
{
    if (moment.userId != request.userId())
        request.backend.push(moment.userId, type,
                             merged(authorFields(request, request.userId()),
                                    {{"moment_id", moment.id}, {"like_count", moment.likes.size()}}));
}

Response like(Request& request)
{
    auto& moment = visible(request);
    // A second like changes nothing and sends nothing, which keeps like_count at one per user.
    if (!moment.isLikedBy(request.userId())) {
        moment.likes.append({++moments(request).lastLikeId, request.userId(), now()});
        tellLikes(request, moment, "moment_like");
    }
    return {};
}

Response unlike(Request& request)
{
    auto& moment = visible(request);
    if (moment.likes.removeIf([&](const MomentLike& like) { return like.userId == request.userId(); }) > 0)
        tellLikes(request, moment, "moment_unlike");
    return {};
}

Response publish(Request& request)
{
    const auto content = request.text("content");
    const auto media = request.texts("media_urls");
    const auto type = request.integer("content_type", 1);
    const auto audience = request.integer("visibility", int(Audience::friends));
    require(type >= 1 && type <= 3 && audience >= 1 && audience <= 4);
    require(content.size() <= contentLimit, {400, "内容过长"});
    require(media.size() <= (type == 3 ? 1 : mediaLimit), {400, "图片数量超出限制"});
    require(!content.trimmed().isEmpty() || !media.isEmpty(), {400, "内容不能为空"});
    // Posting is open unless the setting says otherwise. These checks run for a repeat as well.
    require(request.backend.settings().value("enable_moment_post").toBool(true), {403, "朋友圈发布已关闭"});
    return oncePerRequest(request, [&](std::optional<qint64> earlier) -> Response {
        auto& all = moments(request);
        if (earlier) {
            const auto* found = all.find(*earlier);
            require(found != nullptr, {409, "请求编号已使用"});
            return QJsonObject{{"id", found->id}, {"status", found->status}};
        }
        Moment moment;
        moment.id = ++all.lastId;
        moment.userId = request.userId();
        moment.content = content;
        moment.contentType = int(type);
        moment.mediaUrls = media;
        moment.videoThumbnail = request.text("video_thumbnail");
        moment.topics = request.texts("topics");
        moment.audience = Audience(audience);
        moment.chosen = request.texts("selected_contacts");
        // With review on, a post starts at 0, and canSeeMoment then shows it to its author alone.
        moment.status = request.backend.settings().value("moment_post_review_enabled").toBool(false) ? 0 : 1;
        moment.createdAt = now();
        // Appending keeps the list in order of age, which pageOf relies on when it walks from the
        // end.
        all.all.append(moment);
        return QJsonObject{{"id", moment.id}, {"status", moment.status}};
    });
}

Response remove(Request& request)
{
    // The id is copied out because removeIf shifts the list's elements, and a reference to the
    // post would not survive that.
    const auto id = own(request).id;
    moments(request).all.removeIf([&](const Moment& moment) { return moment.id == id; });
    return {};
}

Response change(Request& request)
{
    auto& moment = own(request);
    const auto audience = request.integer("visibility");
    // Audience::chosen is refused here, as this handler reads no list of contacts to go with it.
    require(audience == int(Audience::everyone) || audience == int(Audience::friends) ||
            audience == int(Audience::onlyMe));
    moment.audience = Audience(audience);
    return {};
}

Response hidePost(Request& request)
{
    const auto& moment = visible(request);
    require(moment.userId != request.userId(), {400, "不能屏蔽自己的动态"});
    // Stored as text, the form in which canSeeMoment looks it up. From then on visible answers the
    // caller with 404 for this post.
    auto& hidden = moments(request).hiddenPosts[request.userId()];
    if (!hidden.contains(QString::number(moment.id)))
        hidden.append(QString::number(moment.id));
    return {};
}

Response hideAuthor(Request& request)
{
    const auto* user = request.backend.accounts().findUser(request.param("user"));
    require(user != nullptr, {404, "用户不存在"});
    require(user->uuid != request.userId(), {400, "不能屏蔽自己的动态"});
    // The uuid of the account found is stored, not the text from the path, since canSeeMoment
    // looks for the post's userId here.
    auto& hidden = moments(request).hiddenAuthors[request.userId()];
    if (!hidden.contains(user->uuid))
        hidden.append(user->uuid);
    return {};
}

Response hot(Request& request)
{
    QMap<QString, int> counts;
    for (const auto& moment : moments(request).all) {
        if (canSeeMoment(request, moment, request.userId()))
            for (const auto& topic : moment.topics)
                ++counts[topic];
    }
    QJsonArray rows;
    int id = 0;
    // The ids just number the rows of this answer from 1, in the map's order by name, so a topic's
    // id can differ between calls. A topic counts as hot from 2 on.
    for (const auto& [name, count] : counts.asKeyValueRange())
        rows.append(QJsonObject{{"id", ++id}, {"name", name}, {"post_count", count}, {"is_hot", count > 1}});
    return QJsonObject{{"list", rows}};
}

/// What others did to the caller's posts since the caller last looked.
Response unreadCount(Request& request)
{
    // A caller who has never marked anything gets an invalid time, which Qt sorts before every
    // valid one, so all likes and comments of others count.
    const auto since = moments(request).viewedAt.value(request.userId());
    int count = 0;
    for (const auto& moment : moments(request).all) {
        if (moment.userId != request.userId())
            continue;
        for (const auto& like : moment.likes)
            count += like.userId != request.userId() && like.at > since;
        for (const auto& comment : moment.comments)
            count += comment.userId != request.userId() && comment.createdAt > since;
    }
    return QJsonObject{{"count", count}};
}

Response markViewed(Request& request)
{
    // Moves the point that unreadCount counts from; receivedComments and receivedLikes ignore it
    // and go on listing everything.
    moments(request).viewedAt[request.userId()] = now();
    return {};
}

/// The start of a post, as a notice quotes it.
QString brief(const Moment& moment)
{
    return moment.content.left(40);
}

// Lists what others wrote under the caller's own posts, oldest post first and without paging. A
// row's id is the comment's; moment_id names the post.
Response receivedComments(Request& request)
{
    QJsonArray rows;
    for (const auto& moment : moments(request).all) {
        if (moment.userId != request.userId())
            continue;
        for (const auto& comment : moment.comments) {
            if (comment.userId != request.userId())
                rows.append(merged(commentJson(request, moment, comment),
                                   {{"type", "received_comment"}, {"moment_brief", brief(moment)}}));
        }
    }
    return QJsonObject{{"list", rows}};
}

Response receivedLikes(Request& request)
{
    QJsonArray rows;
    for (const auto& moment : moments(request).all) {
        if (moment.userId != request.userId())
            continue;
        for (const auto& like : moment.likes) {
            if (like.userId != request.userId())
                rows.append(merged(authorFields(request, like.userId), {{"id", like.id},
                                                                        {"moment_brief", brief(moment)},
                                                                        {"type", "like"},
                                                                        {"moment_id", moment.id},
                                                                        {"created_at", wireTime(like.at)}}));
        }
    }
    return QJsonObject{{"list", rows}};
}

// Ordered by the age of the post, not by when it was liked; a liked post that the caller may no
// longer see drops out.
Response liked(Request& request)
{
    return pageOf(request, [&](const Moment& moment) { return moment.isLikedBy(request.userId()); });
}

/// A few days of posts by the demo users, with pictures, topics, likes and a comment.
void demoMoments(Backend& backend)
{
    auto& all = backend.state<Moments>();
    // The returned reference points into the list, and a later add may move its elements, so
    // finish with it before the next call.
    const auto add = [&](const QString& username, const QString& content, int pictures, Audience audience,
                         int hoursAgo) -> Moment& {
        Moment moment;
        moment.id = ++all.lastId;
        moment.userId = backend.accounts().named(username).uuid;
        moment.content = content;
        // The last argument varies by post and picture within 0 to 359: the post with id 1 gets
        // 47, 78 and 109 for its three pictures.
        for (int number = 0; number < pictures; ++number)
            moment.mediaUrls.append(storeDemoLandscape(backend, "images", QSize(960, 720),
                                                       (int(moment.id) * 47 + number * 31) % 360));
        moment.contentType = pictures > 0 ? 2 : 1;
        moment.audience = audience;
        moment.createdAt = now().addSecs(-3600 * hoursAgo);
        all.all.append(moment);
        return all.all.last();
    };
    // Added from the oldest to the newest, 80 hours ago to 1, so that the list has the order
    // pageOf expects.
    add("carol", "周末去爬山，空气真好 #周末", 3, Audience::everyone, 80).topics = {"周末"};
    add("bob", "New desk, new habits. Who else works standing up?", 0, Audience::friends, 26);
    auto& hills = add("bob", "Morning light over the hills", 4, Audience::friends, 3);
    hills.likes.append({++all.lastLikeId, backend.accounts().named("carol").uuid, now()});
    hills.comments.append({++all.lastCommentId, backend.accounts().named("alice").uuid, "好美！", now()});
    add("alice", "今天的晚霞", 1, Audience::friends, 1);
}

} // namespace

// The picture travels inside the JSON as base64. A user without a cover gets a null image but
// still a version, because changeCover wants that number back.
Response cover(Request& request)
{
    const auto* user = request.backend.accounts().findUser(request.query("user_id"));
    require(user != nullptr, {404, "用户不存在"});
    const auto& all = moments(request);
    QJsonValue image;
    if (const auto path = all.covers.value(user->uuid); !path.isEmpty()) {
        QFile file(uploadFile(request.backend, path));
        require(file.open(QIODevice::ReadOnly), {500, "读取封面失败"});
        image = QString::fromLatin1(file.readAll().toBase64());
    }
    return QJsonObject{{"version", all.coverVersions.value(user->uuid)}, {"image", image}};
}

/// Only the signed-in user's own cover changes, and only from the version the caller last saw, so that two
/// devices cannot overwrite each other unknowingly.
Response changeCover(Request& request)
{
    const auto form = request.form();
    require(QString::fromUtf8(form["owner"].bytes) == request.userId(), {403, "无权修改封面"});
    auto& all = moments(request);
    const auto owner = request.userId();
    bool isNumber = false;
    const auto version = QString::fromUtf8(form["version"].bytes).toLongLong(&isNumber);
    // A user who has changed nothing so far stands at version 0. If two devices both saw 4, the
    // first to save makes it 5, and the second, still sending 4, gets 409. A version that is no
    // number is refused in the same way.
    require(isNumber && version == all.coverVersions.value(owner), {409, "封面已更新，请刷新后重试"});
    // A reset needs no file, and it raises the version too, so a device that holds the old number
    // is refused afterwards.
    if (form["reset"].bytes == "1") {
        all.covers.remove(owner);
    } else {
        const auto& bytes = form["file"].bytes;
        require(!bytes.isEmpty(), {400, "文件为空"});
        // The setting counts units of 1024 * 1024 bytes: 10 allows 10485760 bytes.
        require(bytes.size() <= request.backend.settings().value("max_image_size").toInteger() * 1024 * 1024,
                {413, "文件过大"});
        // The type is judged by the bytes themselves, not by a file name or a type that the client
        // states.
        require(QMimeDatabase().mimeTypeForData(bytes).name() == "image/png", {400, "不支持的文件类型"});
        all.covers[owner] = storeUpload(request.backend, "images", "cover.png", bytes);
    }
    // Comes last, so that a refused file leaves both version and cover as they were.
    all.coverVersions[owner] = version + 1;
    return QJsonObject{{"version", version + 1}};
}

void addMomentEndpoints(Routes& routes)
{
    routes.get("/moment/list", list);
    routes.get("/moment/topics/hot", hot);
    routes.get("/moment/unread-count", unreadCount);
    routes.post("/moment/mark-viewed", markViewed);
    routes.post("/moment/publish", publish);
    routes.post("/moment/block-user/:user", hideAuthor);
    routes.get("/moment/cover", cover);
    routes.post("/moment/cover", changeCover);
    routes.get("/moment/my/moments", mine);
    routes.get("/moment/my/likes", liked);
    routes.get("/moment/my/comments", receivedComments);
    routes.get("/moment/my/received-likes", receivedLikes);
    // The fixed paths above, such as /moment/list, fit this pattern as well, and are registered
    // ahead of it.
    routes.get("/moment/:moment", one);
    routes.put("/moment/:moment", change);
    routes.remove("/moment/:moment", remove);
    routes.get("/moment/:moment/detail", one);
    routes.get("/moment/:moment/comments", comments);
    routes.post("/moment/:moment/comment", comment);
    routes.post("/moment/:moment/like", like);
    routes.post("/moment/:moment/unlike", unlike);
    routes.post("/moment/:moment/block", hidePost);
    routes.demo(demoMoments);
}

} // namespace jorvex::devserver
