#pragma once

#include "core/router/PageState.h"
#include "core/state/ListModel.h"
#include "domain/chat/list/ChatItem.h"
#include "features/chat/inbox/preview/PreviewMessage.h"
#include "shared/appearance/ChatAppearance.h"

namespace jorvex {

/// The last messages of a conversation and its peer's presence, fetched afresh and kept nowhere. It marks
/// nothing as read.
class ChatPreviewState : public PageState {
    Q_OBJECT
    Q_CLASSINFO("arguments", "chat")
    QML_ELEMENT
    /// Row 0 is the newest.
    Q_PROPERTY(jorvex::ListModelBase* messages READ messages CONSTANT)
    Q_PROPERTY(jorvex::ChatAppearance* appearance READ appearance NOTIFY changed)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    Q_PROPERTY(bool online MEMBER online_ NOTIFY changed)

public:
    ListModelBase* messages() { return &messages_; }
    ChatAppearance* appearance() const { return appearance_.get(); }
    QString subtitle() const;

    /// The colour of text on a fill.
    Q_INVOKABLE static QColor inkOn(const QColor& fill);

private:
    void start() override;
    Task<> loadMessages();
    Task<> loadUserStatus();

    ChatItem chat_;
    Lease<ChatAppearance> appearance_ = chatAppearanceProvider({});
    ListModel<PreviewMessage> messages_{&PreviewMessage::id};
    bool online_ = false;
    QDateTime lastSeen_;
};

} // namespace jorvex
