#pragma once

#include "core/services/api/Chat.h"
#include "shared/views/prompts/Prompts.h"

namespace jorvex {

class ConversationContext;

/// The entries of the tools menu for that kind of conversation, in order.
QList<MobileAction> composerTools(ChatType type, bool isSelf);

/// The menu behind the composer's "more" button, and what its entries start.
class ComposerTools : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("It belongs to a Composition")

public:
    explicit ComposerTools(ConversationContext& context) : context_(context) {}

    Q_INVOKABLE void openMenu(const QRectF& anchor) { choose(anchor); }

private:
    Task<> choose(QRectF anchor);
    /// Whether the server allows payments now; says why not when it does not.
    Task<bool> walletAvailable();
    /// Each keeps the focus that the menu gives back waiting until its page opens.
    Task<> transfer(std::unique_ptr<QObject> focusHold);
    Task<> sendRedPacket(std::unique_ptr<QObject> focusHold);
    Task<> shareIdentityCard(bool groups);
    /// The signed-in user's name on a paid row shown before the server's message arrives.
    QString senderName() const;

    ConversationContext& context_;
};

} // namespace jorvex
