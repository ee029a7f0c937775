#pragma once

#include "core/state/ListModel.h"
#include "domain/chat/list/InboxRows.h"
#include "domain/chat/list/TypingTracker.h"

namespace jorvex {

/// The list that the inbox shows, following the conversations row by row. An arriving message is one
/// change and one move; only rarer events (a load, a pin, another layout) lay all rows out again.
class InboxModel : public ListModel<InboxRow> {
public:
    InboxModel(const ChatRows& chats, const TypingTracker& typing, QObject* parent = nullptr);

    const InboxLayout& layout() const { return layout_; }
    void setLayout(const InboxLayout& layout);

private:
    void layOut();
    void followRow(const ChatRef& before, const ChatRef& after, bool raised);
    void followTyping(const QString& chatId);
    void raise(int position);
    int positionOf(const ChatRef& chat) const;
    bool isNewerThanUtilities(const ChatItem& chat) const;

    const ChatRows& chats_;
    const TypingTracker& typing_;
    InboxLayout layout_;
};

} // namespace jorvex
