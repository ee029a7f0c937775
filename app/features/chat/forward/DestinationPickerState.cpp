/*
 * Runs the sheet in which the user chooses a chat and returns the choice to the coroutine that
 * opened it. The request travels as a page argument, and the list is rebuilt from it whenever the
 * forward targets, the screen or the filter change.
 */
#include "features/chat/forward/DestinationPickerState.h"

#include "domain/chat/messages/ForwardTargets.h"

namespace jorvex {

Task<std::optional<ChatItem>> pickDestination(DestinationRequest request)
{
    const auto chosen = co_await appRouterProvider().show(
        sheetPage("Jorvex.Forward/DestinationPicker", {{"request", QVariant::fromValue(request)}}));
    // An invalid variant means that the sheet closed without a choice.
    co_return chosen.isValid() ? std::optional(chosen.value<ChatItem>()) : std::nullopt;
}

void DestinationPickerState::start()
{
    request_ = argument<DestinationRequest>("request");
    connect(&forwardChatsProvider(), &ForwardTargets::changed, this, &DestinationPickerState::refresh);
    if (request_.screen)
        connect(request_.screen, &CandidateScreen::changed, this, &DestinationPickerState::refresh);
    refresh();
}

void DestinationPickerState::refresh()
{
    // These are kept before the text filter applies, so hasCandidates() stays true when the filter
    // matches nothing.
    candidates_ = request_.candidates();
    if (const auto screen = request_.screen)
        candidates_.removeIf([&](const ChatItem& chat) { return !screen->admits(chat); });
    QList<ChatItem> shown;
    for (auto chat : candidates_) {
        // Only the copy for display is renamed; review and answer get the chat with its own name.
        chat.name = request_.nameOf(chat);
        if (chat.name.toLower().contains(filter_))
            shown.append(chat);
    }
    shown_.assign(shown);
    emit changed();
}

void DestinationPickerState::filter(const QString& text)
{
    filter_ = text.trimmed().toLower();
    refresh();
}

void DestinationPickerState::choose(const QString& chatId)
{
    if (const auto chat = std::ranges::find(candidates_, chatId, &ChatItem::id); chat != candidates_.end())
        reviewing_.run([&] { return review(*chat); });
}

// The chat is taken by value because refresh() may replace candidates_ while the review is
// awaited.
Task<> DestinationPickerState::review(ChatItem chat)
{
    using enum DestinationRequest::Verdict;
    const auto verdict = request_.review ? co_await request_.review(chat) : take;
    if (verdict == take)
        close(request_.answer ? request_.answer(chat) : QVariant::fromValue(chat));
    else if (verdict == giveUp)
        close();
}

} // namespace jorvex
