/*
 * Keeps the keys of the picked messages in step with the conversation's rows and its selecting
 * mode. Every change of the keys goes through assign, which switches the mode and tells the
 * listeners; changes of the rows and the end of the mode lead back there too.
 */
#include "features/chat/timeline/actions/MessageSelection.h"

#include "core/i18n/AppLocalizations.h"
#include "shared/views/prompts/Prompts.h"

namespace jorvex {

MessageSelection::MessageSelection(ConversationContext& context, MessageForwarder& forwarder)
    : context_(context), forwarder_(forwarder)
{
    connect(&context.messages().model(), &ListModelBase::rowsRemoved, this, &MessageSelection::prune);
    connect(&context.messages().model(), &ListModelBase::dataChanged, this, &MessageSelection::prune);
    // When assign itself ends the mode, the keys are already empty, so this clear changes nothing
    // and the round stops.
    connect(&context, &ConversationContext::selectingChanged, this, [this] {
        if (!context_.isSelecting())
            clear();
    });
}

bool MessageSelection::canForward() const
{
    // none_of holds for an empty list, hence the separate test. One burning message blocks the
    // whole selection.
    return !keys_.isEmpty() && std::ranges::none_of(oldestFirst(), &MessageItem::burnAfterRead);
}

void MessageSelection::toggle(const QString& key)
{
    // A copy, because assign compares against keys_ to notice a change. Toggling a in [a, b] gives
    // [b]; toggling it again gives [b, a].
    auto keys = keys_;
    if (!keys.removeOne(key))
        keys.append(key);
    assign(keys);
}

void MessageSelection::assign(const QStringList& keys)
{
    if (std::exchange(keys_, keys) == keys)
        return;
    context_.setSelecting(!keys_.isEmpty());
    emit changed();
}

void MessageSelection::prune()
{
    auto keys = keys_;
    keys.removeIf([this](const QString& key) {
        const auto* message = context_.messages().model().find(key);
        return !message || message->isDeleted;
    });
    assign(keys);
}

QList<MessageItem> MessageSelection::oldestFirst() const
{
    QList<MessageItem> messages;
    for (const auto& message : context_.messages().rows()) {
        // Prepending reverses the row order, whatever the order of picking: rows c, b, a yield a,
        // b, c.
        if (keys_.contains(message.key))
            messages.prepend(message);
    }
    return messages;
}

void MessageSelection::forward()
{
    forwarding_.run([this] { return forwardAll(); });
}

void MessageSelection::remove()
{
    removeAll();
}

Task<> MessageSelection::forwardAll()
{
    // The selection stays when forwarding yields false.
    if (co_await forwarder_.forwardMany(oldestFirst()))
        clear();
}

Task<> MessageSelection::removeAll()
{
    const auto answer = co_await socialChoices(
        {localized("delete_selected_messages").replace("{count}", QString::number(keys_.size())),
         localized("delete_selected_messages_desc"),
         {{.key = "delete", .label = localized("delete"), .destructive = true}}});
    if (answer.isEmpty())
        co_return;
    // Copied after the answer, so rows pruned meanwhile are left out, and before clear empties the
    // member.
    const auto keys = keys_;
    clear();
    for (const auto& key : keys) {
        // Looked up anew each time, since a row may go while an earlier removal is awaited.
        if (const auto* message = context_.messages().model().find(key))
            co_await context_.messages().actions().remove(message->id, true);
    }
    emit context_.requests()->pinsInvalidated();
}

} // namespace jorvex
