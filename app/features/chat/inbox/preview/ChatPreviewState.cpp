/*
 * Fills the preview of one conversation from two requests that start() does not wait for: the
 * latest messages, turned into rows by previewMessageOf, and, for a private chat, the peer's
 * presence. Both read chat_, so start() sets it first. The subtitle is worked out at each read
 * from chat_, online_ and lastSeen_, and changed() tells bindings to read it again.
 */
#include "features/chat/inbox/preview/ChatPreviewState.h"

#include "core/i18n/AppLocalizations.h"
#include "core/network/ApiClient.h"
#include "core/services/api/MessageService.h"
#include "core/utils/Log.h"
#include "core/utils/Text.h"
#include "features/chat/inbox/list/InboxRules.h"

namespace jorvex {
namespace {

constexpr int shownMessages = 15;
constexpr qint64 statusOnline = 1;

} // namespace

void ChatPreviewState::start()
{
    chat_ = argument<ChatItem>("chat");
    if (chat_.type == ChatItemType::group)
        appearance_ = chatAppearanceProvider(chat_.id);
    loadMessages();
    if (chat_.type == ChatItemType::privateChat)
        loadUserStatus();
}

Task<> ChatPreviewState::loadMessages()
{
    messages_.setLoading();
    const auto response = co_await messageServiceProvider().getMessages(chat_.id, {}, shownMessages);
    if (response.isSuccess() && response.data) {
        QList<PreviewMessage> rows;
        for (const auto& message : *response.data)
            rows.append(previewMessageOf(message, appContainer().accountId()));
        messages_.assign(rows);
    } else {
        // A failure is logged and falls through to setLoaded(), so loading ends either way.
        logLine("ChatPage") << "加载消息失败:" << response.message;
    }
    messages_.setLoaded();
}

Task<> ChatPreviewState::loadUserStatus()
{
    const auto peer = firstNonBlank({chat_.peerUserId, chat_.peerUuid, chat_.id});
    const auto response = co_await apiClientProvider().get(ApiPath("user") / peer, {.fresh = true});
    // Returning here leaves online_ false and lastSeen_ invalid, so subtitle() falls back to the
    // chat's own time.
    if (!response.isSuccess()) {
        logLine("ChatPage") << "加载用户状态失败:" << response.message;
        co_return;
    }
    online_ = response.data["status"].tryInteger() == statusOnline;
    lastSeen_ = response.data["last_seen"].tryTime().value_or(QDateTime());
    emit changed();
}

QString ChatPreviewState::subtitle() const
{
    if (chat_.type == ChatItemType::group)
        return pickText("%1 位成员", "%1 位成員", "%1 members").arg(chat_.memberCount());
    if (chat_.type == ChatItemType::channel)
        return pickText("%1 位订阅者", "%1 位訂閱者", "%1 subscribers").arg(chat_.memberCount());
    if (online_)
        return localized("online_now");
    return pickText("最近上线于 ", "最近上線於 ", "Last seen ") +
           (lastSeen_.isValid() ? lastSeenLabel(lastSeen_, Clock::now(), currentLanguage()) : chat_.time());
}

QColor ChatPreviewState::inkOn(const QColor& fill)
{
    const auto linear = [](double value) {
        return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    // Relative luminance, weighted over linear channels: pure yellow gives 0.2126 + 0.7152 = 0.93
    // and gets dark ink, while a grey of 128 gives about 0.22 and gets white. The fill's alpha
    // plays no part.
    const double luminance =
        0.2126 * linear(fill.redF()) + 0.7152 * linear(fill.greenF()) + 0.0722 * linear(fill.blueF());
    return luminance > 0.5 ? QColor::fromRgba(0xDE000000) : QColor(Qt::white);
}

} // namespace jorvex
