/*
 * Keeps a list of typists for each conversation, each with a timer that calls stop() after the
 * silence limit. stop() erases a conversation along with its last typist, so an entry that is
 * found holds at least one, and latestName() relies on that when it takes the last. Changes are
 * announced by chat id.
 */
#include "domain/chat/list/TypingTracker.h"

#include "core/i18n/AppLanguage.h"
#include "core/utils/Text.h"

namespace jorvex {
namespace {

constexpr auto silenceLimit = 8s;

} // namespace

QString TypingTracker::line(const ChatItem& chat) const
{
    const auto name = latestName(chat.id);
    if (!name)
        return {};
    if (chat.type == ChatItemType::privateChat)
        return pickText("正在输入...", "正在輸入...", "Typing...");
    // A private chat needs no name, but elsewhere the latest typist is named: "Ann is typing...",
    // or "Someone is typing..." when the name is blank.
    return firstNonBlank({*name, pickText("有人", "有人", "Someone")}) +
           pickText(" 正在输入...", " 正在輸入...", " is typing...");
}

std::optional<QString> TypingTracker::latestName(const QString& chatId) const
{
    const auto found = typists_.find(chatId);
    return found == typists_.end() ? std::nullopt : std::optional(found->second.back().name);
}

void TypingTracker::start(const QString& chatId, const QString& userId, const QString& name)
{
    auto& typists = typists_[chatId];
    // A repeated start drops the user's former entry with its timer, so the limit begins anew and
    // the user moves to the end as the latest.
    typists.remove_if([&](const Typist& typist) { return typist.userId == userId; });
    typists.emplace_back(userId, name).silence.once(silenceLimit, [=, this] { stop(chatId, userId); });
    emit changed(chatId);
}

void TypingTracker::stop(const QString& chatId, const QString& userId)
{
    const auto found = typists_.find(chatId);
    if (found == typists_.end())
        return;
    found->second.remove_if([&](const Typist& typist) { return typist.userId == userId; });
    if (found->second.empty())
        typists_.erase(found);
    emit changed(chatId);
}

void TypingTracker::clear(const QString& chatId)
{
    if (typists_.erase(chatId) > 0)
        emit changed(chatId);
}

} // namespace jorvex
