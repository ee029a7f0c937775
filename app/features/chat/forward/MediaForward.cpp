/*
 * Asks the questions that come before forwarding: which chat, whether to go ahead, and what to do
 * with a previewed picture or video. Destinations are filtered and sorted, the picker sheet offers
 * them, and the confirmation names the chosen chat. Each prompt is awaited as a coroutine.
 */
#include "features/chat/forward/MediaForward.h"

#include "core/i18n/AppLocalizations.h"
#include "core/utils/PublicIdentity.h"
#include "features/chat/forward/DestinationPickerState.h"
#include "shared/views/prompts/Prompts.h"

namespace jorvex {
namespace {

constexpr int maxRecentChats = 8;

Task<bool> confirmForward(const QString& message)
{
    return confirm({pickText("确认转发", "確認轉發", "Confirm forwarding"), message, localized("forward")});
}

} // namespace

QList<ChatItem> mediaForwardDestinations(const QList<ChatItem>& chats, const QString& currentChatId)
{
    QList<ChatItem> kept;
    // The empty id and the current chat count as taken from the start, so one test drops them
    // together with repeats. Of several chats with one id the first is kept.
    QSet<QString> taken{QString(), currentChatId};
    for (const auto& chat : chats) {
        if (!taken.contains(chat.id))
            kept.append(chat);
        taken.insert(chat.id);
    }
    std::ranges::sort(kept, {}, [](const ChatItem& chat) {
        // A chat without a message is placed by the time of its creation.
        const auto& time = chat.lastMessageTime.isValid() ? chat.lastMessageTime : chat.createdAt;
        // Negating the time puts the newest first in an ascending sort: 2000 becomes -2000 and
        // comes before -1000. The id settles equal times, so the order does not depend on the
        // input.
        return std::pair(-time.toMSecsSinceEpoch(), chat.id);
    });
    return kept;
}

QString mediaForwardChatName(const ChatItem& chat)
{
    return publicDisplayName(chat.name, pickText("未命名会话", "未命名對話", "Unnamed chat"));
}

QString mediaForwardPickTitle()
{
    return pickText("选择转发对象", "選擇轉發對象", "Choose a chat");
}

Task<std::optional<ChatItem>> pickMediaForwardDestination(const QList<ChatItem>& candidates)
{
    // The list is captured by value because the sheet asks for it again later, when the caller's
    // list may be gone.
    return pickDestination(
        {.title = mediaForwardPickTitle(), .candidates = [candidates] { return candidates; }});
}

Task<bool> confirmMediaForward(const ChatItem& chat, bool isVideo)
{
    const auto question =
        isVideo
            ? pickText("将这段视频转发给「%1」？", "將這段影片轉發給「%1」？", "Forward this video to “%1”?")
            : pickText("将这张图片转发给「%1」？", "將這張圖片轉發給「%1」？", "Forward this image to “%1”?");
    return confirmForward(question.arg(mediaForwardChatName(chat)));
}

Task<bool> confirmMessageForward(const ChatItem& chat, int count)
{
    const auto question =
        pickText("将 %1 条消息转发给「%2」？", "將 %1 則訊息轉發給「%2」？",
                 count == 1 ? "Forward %1 message to “%2”?" : "Forward %1 messages to “%2”?");
    // The two-argument arg() fills both places in one pass, so a chat name that itself contains
    // "%1" stays as it is.
    return confirmForward(question.arg(QString::number(count), mediaForwardChatName(chat)));
}

Task<std::optional<PreviewMediaChoice>> showConversationMediaActions(bool mayAddEmoji, QList<ChatItem> recent,
                                                                     bool isVideo)
{
    QVariantList shown;
    // The sheet gets the first eight chats at most. As they are taken from the front, an index
    // into shown is also an index into recent.
    for (const auto& chat : recent.mid(0, maxRecentChats))
        shown.append(
            QVariantMap{{"id", chat.id}, {"name", mediaForwardChatName(chat)}, {"avatar", chat.avatar}});
    const auto answer = (co_await appRouterProvider().show(sheetPage(
                             "Jorvex.Forward/MediaActionsSheet",
                             {{"recent", shown}, {"isVideo", isVideo}, {"mayAddEmoji", mayAddEmoji}})))
                            .toMap();

    static const QHash<QString, PreviewMediaAction> actions{{"recent", PreviewMediaAction::recent},
                                                            {"choose", PreviewMediaAction::choose},
                                                            {"save", PreviewMediaAction::save},
                                                            {"addEmoji", PreviewMediaAction::addEmoji}};
    // A cancelled sheet leaves the map empty, so the lookup is for an empty string and finds no
    // action.
    const auto action = actions.constFind(answer.value("action").toString());
    if (action == actions.cend())
        co_return std::nullopt;
    PreviewMediaChoice choice{*action};
    // For an index outside the list, value() gives a default ChatItem instead of reading past the
    // end.
    if (choice.action == PreviewMediaAction::recent)
        choice.target = recent.value(answer.value("index").toInt());
    co_return choice;
}

} // namespace jorvex
