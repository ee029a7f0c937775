#include "core/services/api/ReadReports.h"

namespace jorvex {

bool ReadReports::overlap(const QString& chatId, Mark since) const
{
    const auto found = conversations_.constFind(chatId);
    // A report that was unanswered at the mark has been answered since, or is still waiting.
    return found != conversations_.cend() && (found->unanswered > 0 || found->lastChange > since);
}

void ReadReports::begin(const QString& chatId)
{
    auto& conversation = conversations_[chatId];
    ++conversation.unanswered;
    conversation.lastChange = ++changes_;
}

void ReadReports::end(const QString& chatId)
{
    auto& conversation = conversations_[chatId];
    conversation.unanswered = std::max(conversation.unanswered - 1, 0);
    conversation.lastChange = ++changes_;
}

} // namespace jorvex
