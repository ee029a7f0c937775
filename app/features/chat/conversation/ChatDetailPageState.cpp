#include "features/chat/conversation/ChatDetailPageState.h"

#include "core/async/Await.h"
#include "core/services/socket/WebSocketService.h"

namespace jorvex {
namespace {

/// What the first frame does not need waits this long, so that the messages are drawn first.
constexpr auto deferredWorkDelay = 160ms;
constexpr auto actionDelay = 500ms;

} // namespace

ChatDetailPageState::Parts::Parts(ConversationTarget target, PageEntry& page)
    : QObject(&page),
      context(std::move(target)),
      activity(context.messages(), chatListProvider(), appLifecycleProvider()),
      header(context, chatListProvider(), systemSettingsProvider()),
      menus(context, page.navigator()),
      pins(context, messageServiceProvider(), webSocketServiceProvider()),
      announcement(context, chatServiceProvider(), webSocketServiceProvider()),
      meeting(context, meetingServiceProvider(), webSocketServiceProvider()),
      joinBar(context, chatListProvider())
{
}

ChatDetailPageState::Parts& ChatDetailPageState::parts()
{
    // The page's entry owns them, so they outlast every view that refers to them.
    if (!parts_)
        parts_ = new Parts({.chatId = argument("chatId"),
                            .type = chatItemTypeFromName(argument("type")).value_or(ChatType::privateChat),
                            .name = argument("name"),
                            .avatar = argument("avatar"),
                            .embedded = argument<bool>("embedded")},
                           entry());
    return *parts_;
}

void ChatDetailPageState::start()
{
    auto& socket = webSocketServiceProvider();
    socket.subscribeChats({context()->chatId()});
    socket.registerHandler("reconnected", this, [this](const Json&) { refresh(); });
    connect(activity(), &ConversationActivity::returned, this, &ChatDetailPageState::refresh);
    opening_ = activity()->open();

    deferredWork_.once(deferredWorkDelay, [this] {
        contactListProvider().initialize();
        loadBanners();
    });
    action_.once(actionDelay, [this] { runAction(); });

    jumpToFocusMessage();
    connect(&entry(), &PageEntry::argumentsChanged, this, [this] {
        if (argument("messageId") != focusMessageId_)
            jumpToFocusMessage();
    });
    if (context()->isEmbedded())
        connect(&desktopSelectionProvider(), &DesktopSelection::messageChosenAgain, this,
                &ChatDetailPageState::jumpToFocusMessage);
}

void ChatDetailPageState::loadBanners()
{
    pins()->load();
    announcement()->load();
    meeting()->load();
}

void ChatDetailPageState::refresh()
{
    loadBanners();
    invalidateChatDetail(context()->chatId());
    invalidateMuteStatus(context()->chatId(), context()->userId());
}

void ChatDetailPageState::runAction()
{
    const auto action = argument("action");
    if (action == "call" || action == "video")
        context()->startCall(action == "video");
}

Task<> ChatDetailPageState::jumpToFocusMessage()
{
    const auto messageId = focusMessageId_ = argument("messageId");
    if (messageId.isEmpty())
        co_return;
    co_await opening_;
    co_await nextTurn();
    if (messageId == focusMessageId_)
        emit context()->requests()->jumpRequested(messageId);
}

} // namespace jorvex
