/*
 * Decides which posts a viewer may see, and turns posts and their authors into JSON. visibleMoment
 * looks a post up by its id and puts it to canSeeMoment, so that a handler gets either a post the
 * caller may see or a refusal; momentJson builds on authorFields and makes no such check itself.
 */
#include "tools/devserver/endpoints/MomentAccess.h"

#include "tools/devserver/model/Blocks.h"
#include "tools/devserver/model/Contacts.h"

namespace jorvex::devserver {

bool canSeeMoment(Request& request, const Moment& moment, const QString& viewerId)
{
    // Comes first so that an author still sees a post that is not published, or one whose audience
    // is onlyMe.
    if (moment.userId == viewerId)
        return true;
    if (moment.status != 1 || request.backend.state<Blocks>().blocks(moment.userId, viewerId))
        return false;
    const auto& all = request.backend.state<Moments>();
    if (all.hiddenPosts.value(viewerId).contains(QString::number(moment.id)) ||
        all.hiddenAuthors.value(viewerId).contains(moment.userId))
        return false;
    switch (moment.audience) {
    case Audience::everyone:
        return true;
    case Audience::friends:
        return request.backend.state<Contacts>().has(moment.userId, viewerId);
    case Audience::chosen:
        return moment.chosen.contains(viewerId);
    // The author has returned above, so nobody who gets here may see the post.
    case Audience::onlyMe:
        break;
    }
    return false;
}

Moment& visibleMoment(Request& request, const QString& id)
{
    bool isNumber = false;
    const auto number = id.toLongLong(&isNumber);
    auto* moment = isNumber ? request.backend.state<Moments>().find(number) : nullptr;
    // Text that is no number, an unknown id and a post kept from the caller all get the same 404.
    require(moment != nullptr && canSeeMoment(request, *moment, request.userId()), {404, "动态不存在"});
    return *moment;
}

QJsonObject authorFields(Request& request, const QString& userId)
{
    // An account that is not found still gives all three fields, with an empty name and a null
    // avatar.
    const auto* user = request.backend.accounts().findUser(userId);
    return {{"user_id", userId},
            {"user_name", user ? user->nickname : QString()},
            {"user_avatar", user ? orNull(user->avatar) : QJsonValue()}};
}

QJsonObject momentJson(Request& request, const Moment& moment)
{
    return merged(authorFields(request, moment.userId),
                  {{"id", moment.id},
                   {"content", moment.content},
                   {"content_type", moment.contentType},
                   {"media_urls", QJsonArray::fromStringList(moment.mediaUrls)},
                   {"video_thumbnail", orNull(moment.videoThumbnail)},
                   {"topics", QJsonArray::fromStringList(moment.topics)},
                   {"visibility", int(moment.audience)},
                   {"created_at", wireTime(moment.createdAt)},
                   {"like_count", moment.likes.size()},
                   {"comment_count", moment.comments.size()},
                   {"share_count", 0},
                   {"is_liked", moment.isLikedBy(request.userId())},
                   {"status", moment.status}});
}

} // namespace jorvex::devserver
