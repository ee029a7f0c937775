/*
 * Declares the page state that owns a timeline's model, scroll, forwarder, selection and menu as
 * one unit. The page supplies the context and the list, and the parts are built from them when the
 * state starts. Until then the getters return null and a resend request is ignored.
 */
#pragma once

#include "core/router/PageState.h"
#include "features/chat/timeline/actions/MessageMenu.h"
#include "features/chat/timeline/list/TimelineModel.h"
#include "features/chat/timeline/list/TimelineScroll.h"

namespace jorvex {

/// Puts the parts of a conversation's timeline together, and answers plain clicks on its rows.
class MessageTimelineState : public PageState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(jorvex::ConversationContext* context MEMBER context_ NOTIFY contextChanged REQUIRED)
    Q_PROPERTY(jorvex::AnchoredList* list MEMBER list_ REQUIRED)
    // These are null until the state has started.
    Q_PROPERTY(jorvex::TimelineScroll* scroll READ scroll NOTIFY started)
    Q_PROPERTY(jorvex::MessageSelection* selection READ selection NOTIFY started)
    Q_PROPERTY(jorvex::MessageMenu* menu READ menu NOTIFY started)

public:
    using PageState::PageState;

    TimelineScroll* scroll() const { return parts_ ? &parts_->scroll : nullptr; }
    MessageSelection* selection() const { return parts_ ? &parts_->selection : nullptr; }
    MessageMenu* menu() const { return parts_ ? &parts_->menu : nullptr; }

    /// Reveals a locked message, calls back, or opens a card.
    Q_INVOKABLE void activate(const jorvex::MessageItem& message);
    Q_INVOKABLE void openSender(const jorvex::MessageItem& message);
    Q_INVOKABLE void resend(const QString& messageId)
    {
        if (parts_)
            parts_->menu.resend(messageId);
    }

signals:
    void contextChanged();
    void started();

private:
    // Members are initialised in the order of declaration and destroyed in reverse. Each one that
    // takes another by reference must therefore stand below it: the menu needs the selection and
    // the forwarder, and the selection needs the forwarder. The parts stay bound to the context
    // and list that they were built with.
    struct Parts {
        ConversationContext& context;
        AnchoredList& list;
        TimelineModel model{context};
        TimelineScroll scroll{context, list};
        MessageForwarder forwarder{context};
        MessageSelection selection{context, forwarder};
        MessageMenu menu{context, selection, forwarder};
    };

    void start() override;
    void reveal(const QString& messageId);
    void openCard(const MessageItem& message);
    void openProfile(const QString& userId, const QString& name, const QString& avatar, bool isMember);

    // Set from outside through the properties and not deleted here. Both must outlive the parts,
    // which hold references to them.
    ConversationContext* context_ = nullptr;
    AnchoredList* list_ = nullptr;
    std::unique_ptr<Parts> parts_;
};

} // namespace jorvex
