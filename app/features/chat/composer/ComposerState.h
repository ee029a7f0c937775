#pragma once

#include "core/router/PageState.h"
#include "features/chat/composer/Composition.h"
#include "features/chat/context/ConversationContext.h"

namespace jorvex {

/// Gives a conversation's composer its Composition, once the conversation is known.
class ComposerState : public PageState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(jorvex::ConversationContext* context READ context WRITE setContext NOTIFY compositionChanged)
    Q_PROPERTY(jorvex::Composition* composition READ composition NOTIFY compositionChanged)

public:
    ConversationContext* context() const { return composition_ ? composition_->context() : nullptr; }
    /// A page keeps its conversation, so only the first one counts.
    void setContext(ConversationContext* context)
    {
        if (!context || composition_)
            return;
        composition_ = new Composition(*context, entry(), this);
        emit compositionChanged();
    }
    Composition* composition() const { return composition_; }

signals:
    void compositionChanged();

private:
    Composition* composition_ = nullptr;
};

} // namespace jorvex
