/*
 * Takes a post's picture or video from the tap to a forwarded message, a saved file or a
 * favourite. The flow notes the signed-in user, makes the address a full one, turns down an
 * unusable one, then shows the sheet and hands the choice to its branch. Since the account can
 * change during a wait, the user is compared again after the sheet, the chat list and the chat
 * picker, and notify() makes the same comparison before it speaks. The id, MIME and address
 * helpers keep no state.
 */
#include "features/moments/MomentMediaActions.h"

#include "core/async/Clock.h"
#include "core/network/ApiConfig.h"
#include "core/router/AppSnackBar.h"
#include "core/router/Router.h"
#include "core/services/api/MessageService.h"
#include "core/services/media/upload/ChatVideoUpload.h"
#include "core/services/session/AuthService.h"
#include "core/utils/Text.h"
#include "domain/chat/favorites/FavoriteMessageService.h"
#include "domain/chat/messages/ForwardTargets.h"
#include "shared/attachments/AttachmentService.h"
#include "shared/views/prompts/Prompts.h"

#include <QCryptographicHash>
#include <QUrl>

// The sheet and its messages read the same in every interface language.
namespace jorvex {
namespace {

const auto momentsChatName = QStringLiteral("朋友圈");

} // namespace

QString momentMediaId(const QString& fullUrl, bool video)
{
    // Favourites are looked up by this id, so another format would not match those kept under this
    // one. The digest has 64 hex characters whatever the length of the address.
    const auto digest = QCryptographicHash::hash(fullUrl.toUtf8(), QCryptographicHash::Sha256).toHex();
    return QStringLiteral("moment:%1:%2").arg(video ? "video" : "image", QString::fromLatin1(digest));
}

QString momentMediaMime(const QString& fullUrl, bool video)
{
    if (video)
        return videoMime(fullUrl);
    // Only the path is looked at, so a query does not hide the ending: "/p/a.PNG?w=200" gives the
    // path "/p/a.PNG", the ending "png" and the type "image/png".
    const auto path = QUrl(fullUrl).path();
    const auto dot = path.lastIndexOf('.');
    const auto ending = dot < 0 ? QString() : path.mid(dot + 1).toLower();
    if (ending == "gif" || ending == "png" || ending == "webp")
        return "image/" + ending;
    // A jpg, an unknown ending and a path without a dot all end up here.
    return "image/jpeg";
}

bool isUsableMomentMedia(const QString& fullUrl)
{
    // Strict parsing leaves a malformed address invalid, where QUrl's default mode would try to
    // repair it.
    const QUrl url(fullUrl, QUrl::StrictMode);
    return url.isValid() && (url.scheme() == "https" || url.scheme() == "http") && !url.host().isEmpty() &&
           url.userInfo().isEmpty();
}

bool MomentMediaActions::active() const
{
    // Without the first test, an empty id from before any flow would match the empty id of nobody
    // signed in.
    return !uuid_.isEmpty() && authServiceProvider().userId() == uuid_;
}

void MomentMediaActions::notify(const QString& text) const
{
    if (active())
        AppSnackBar::plain(text);
}

Task<> MomentMediaActions::run(QString url, QString cover, bool video)
{
    // An early return in flow() comes back here too, so finished() also follows a cancelled sheet
    // or an unusable address.
    co_await flow(url, cover, video);
    emit finished();
}

Task<> MomentMediaActions::flow(QString url, QString cover, bool video)
{
    // Set before the first wait and the first message, because active() and notify() compare
    // against it.
    uuid_ = authServiceProvider().userId();
    if (uuid_.isEmpty())
        co_return;
    const auto full = ApiConfig::getMediaUrl(url);
    if (!isUsableMomentMedia(full)) {
        notify("媒体地址不可用");
        co_return;
    }
    const auto action = co_await socialChoices(
        {.actions = {{.key = "forward", .label = "转发给朋友", .icon = "forward"},
                     {.key = "save", .label = video ? "保存视频" : "保存图片", .icon = "file_download"},
                     {.key = "favorite", .label = "收藏", .icon = "bookmark_border"}},
         .cancelLabel = "取消"});
    if (action.isEmpty() || !active())
        co_return;
    const auto coverFull = cover.trimmed().isEmpty() ? QString() : ApiConfig::getMediaUrl(cover);
    if (action == "favorite") {
        favourite(full, coverFull, video);
    } else if (action == "save") {
        co_await attachmentServiceProvider().saveMedia(MediaReference::remote(full), video,
                                                       "保存失败，请检查相册权限或网络");
    } else {
        co_await forward(full, coverFull, video);
    }
}

void MomentMediaActions::favourite(const QString& full, const QString& cover, bool video)
{
    auto& favourites = favoriteMessageServiceProvider();
    const auto id = momentMediaId(full, video);
    // Kept once: the action never takes a favourite away.
    if (!favourites.contains(id)) {
        MessageItem entry;
        entry.key = id;
        entry.id = id;
        entry.chatId = "moments";
        entry.senderName = momentsChatName;
        entry.type = video ? MessageItemType::video : MessageItemType::image;
        entry.mediaUrl = full;
        entry.thumbnail = cover;
        entry.status = MessageStatus::sent;
        entry.createdAt = Clock::now().toLocalTime();
        favourites.toggleFavorite(entry, momentsChatName);
    }
    notify("已收藏");
}

Task<> MomentMediaActions::forward(QString full, QString cover, bool video)
{
    const auto chats = co_await forwardChatsProvider().loadForwardChats();
    if (!active())
        co_return;
    // True for an empty list as well as for one whose chats all lack an id to send to.
    if (std::ranges::none_of(chats, [](const ChatItem& chat) { return !chat.id.isEmpty(); })) {
        notify("暂无可转发的会话");
        co_return;
    }
    const auto chosen = (co_await appRouterProvider().show(appRouterProvider().pageFor(
                             QString("/forward/pick?kind=") + (video ? "video" : "image"))))
                            .toMap();
    // A picker closed without a choice yields no "id", which reads as an empty string and ends the
    // flow.
    const auto chatId = chosen.value("id").toString();
    if (chatId.isEmpty() || !active())
        co_return;
    // The chat may have gone while the user chose and confirmed.
    const auto now = forwardChatsProvider().chats();
    if (std::ranges::find(now, chatId, &ChatItem::id) == now.end()) {
        notify("会话已失效");
        co_return;
    }
    const MediaInfo media{.url = full, .thumbnail = cover, .mimeType = momentMediaMime(full, video)};
    const auto response = co_await messageServiceProvider().sendMessage(
        {chatId, {.media = media}, video ? WireType::video : WireType::image, newUuid()});
    // No test for the user is needed after this last wait, since notify() makes it.
    notify(response.isSuccess() ? "已转发" : "转发失败，请重试");
}

} // namespace jorvex
