#include "features/chat/composer/text/OwnTyping.h"

#include "core/services/socket/WebSocketService.h"

namespace jorvex {
namespace {

constexpr auto silenceBeforeStop = 8s;

} // namespace

void OwnTyping::follow(const QString& text)
{
    if (text.isEmpty())
        return stop();
    // The socket would queue the frame, and by the time it got through it would be untrue.
    if (socket_.isConnected() && !std::exchange(typing_, true))
        socket_.sendTyping(chatId_, true);
    silence_.once(silenceBeforeStop, [this] { stop(); });
}

void OwnTyping::stop()
{
    silence_.stop();
    if (std::exchange(typing_, false) && socket_.isConnected())
        socket_.sendTyping(chatId_, false);
}

} // namespace jorvex
