#pragma once

#include "core/router/PageState.h"
#include "features/chat/conversation/ConversationActivity.h"
#include "features/chat/conversation/access/JoinBarState.h"
#include "features/chat/conversation/banners/LatestAnnouncement.h"
#include "features/chat/conversation/banners/PinnedMessages.h"
#include "features/chat/conversation/header/ConversationHeader.h"
#include "features/chat/conversation/header/ConversationMenus.h"
#include "features/chat/conversation/meeting/GroupMeeting.h"

namespace jorvex {

/// An open conversation: makes its parts from the page's arguments and tells them when to load.
class ChatDetailPageState : public PageState {
    Q_OBJECT
    Q_CLASSINFO("arguments", "chatId,type,name,avatar,embedded,messageId,action")
    QML_ELEMENT
    Q_PROPERTY(jorvex::ConversationContext* context READ context CONSTANT)
    Q_PROPERTY(jorvex::ConversationActivity* activity READ activity CONSTANT)
    Q_PROPERTY(jorvex::ConversationHeader* header READ header CONSTANT)
    Q_PROPERTY(jorvex::ConversationMenus* menus READ menus CONSTANT)
    Q_PROPERTY(jorvex::PinnedMessages* pins READ pins CONSTANT)
    Q_PROPERTY(jorvex::LatestAnnouncement* announcement READ announcement CONSTANT)
    Q_PROPERTY(jorvex::GroupMeeting* meeting READ meeting CONSTANT)
    Q_PROPERTY(jorvex::JoinBarState* joinBar READ joinBar CONSTANT)

public:
    ConversationContext* context() { return &parts().context; }
    ConversationActivity* activity() { return &parts().activity; }
    ConversationHeader* header() { return &parts().header; }
    ConversationMenus* menus() { return &parts().menus; }
    PinnedMessages* pins() { return &parts().pins; }
    LatestAnnouncement* announcement() { return &parts().announcement; }
    GroupMeeting* meeting() { return &parts().meeting; }
    JoinBarState* joinBar() { return &parts().joinBar; }

private:
    struct Parts : QObject {
        Parts(ConversationTarget target, PageEntry& page);

        ConversationContext context;
        ConversationActivity activity;
        ConversationHeader header;
        ConversationMenus menus;
        PinnedMessages pins;
        LatestAnnouncement announcement;
        GroupMeeting meeting;
        JoinBarState joinBar;
    };

    /// They are made on first use, because views bind to them before start().
    Parts& parts();
    void start() override;
    void loadBanners();
    void refresh();
    void runAction();
    Task<> jumpToFocusMessage();

    Parts* parts_ = nullptr;
    Task<> opening_ = readyTask();
    QString focusMessageId_;
    Timer deferredWork_;
    Timer action_;
};

} // namespace jorvex
