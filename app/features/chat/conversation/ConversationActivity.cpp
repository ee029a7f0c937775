#include "features/chat/conversation/ConversationActivity.h"

#include "core/async/Await.h"

namespace jorvex {

ConversationActivity::ConversationActivity(MessageListNotifier& messages, ChatListNotifier& inbox,
                                           AppLifecycle& lifecycle)
    : messages_(messages), inbox_(inbox), lifecycle_(lifecycle)
{
    connect(&lifecycle, &AppLifecycle::stateChanged, this, &ConversationActivity::follow);
}

Task<> ConversationActivity::open()
{
    active_ = true;
    const auto loading = messages_.history().initialize();
    follow();
    return loading;
}

void ConversationActivity::setShown(bool shown)
{
    shown_ = shown;
    follow();
}

bool ConversationActivity::isWatched() const
{
    return shown_ && lifecycle_.state() == AppLifecycleState::resumed;
}

Task<> ConversationActivity::follow()
{
    if (!isWatched()) {
        leave();
        co_return;
    }
    // The page that this one replaces may show the same chat, and has to leave first.
    co_await nextTurn();
    if (isWatched())
        enter();
}

void ConversationActivity::enter()
{
    inbox_.alerts().setActiveChatId(messages_.chatId());
    inbox_.markAsRead(messages_.chatId());
    messages_.setActive(true);
    active_ = true;
    seen_ = true;
    // Opening in a window that is not yet in front is no return: the opening's own load is under way.
    if (std::exchange(lookedAway_, false)) {
        messages_.history().loadMessages();
        emit returned();
    }
}

void ConversationActivity::leave()
{
    if (!std::exchange(active_, false))
        return;
    lookedAway_ = seen_;
    messages_.setActive(false);
    inbox_.alerts().clearActiveChatId(messages_.chatId());
}

} // namespace jorvex
