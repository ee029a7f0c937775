#pragma once

#include "core/router/Navigator.h"
#include "features/chat/context/ConversationContext.h"

namespace jorvex {

/// Where the top bar leads: the other side's profile, the info sheet, the channel's menu and their actions.
class ConversationMenus : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The conversation page makes it")

public:
    /// The navigator is the one that holds the conversation.
    ConversationMenus(ConversationContext& context, Navigator& navigator);

    /// What a click on the title opens.
    Q_INVOKABLE void showChatInfo();
    /// What the more button opens; a menu has its corner at that point of the window.
    Q_INVOKABLE void showMore(const QPointF& corner);

private:
    void showRoomProfile();
    Task<> showPeerProfile();
    Task<> showInfoSheet();
    Task<> showChannelMenu(QPointF corner);
    void openChannelEditor();
    void openChatSettings();
    Task<> searchMessages();
    Task<> createGroupWithPeer();
    Task<> unsubscribe();
    Task<> clearSelfChatHistory();

    ConversationContext& context_;
    Navigator& navigator_;
};

} // namespace jorvex
