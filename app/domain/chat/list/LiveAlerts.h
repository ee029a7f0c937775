#pragma once

#include "core/platform/AppLifecycle.h"
#include "core/services/api/Message.h"
#include "core/services/desktop/alerts/AlertCenter.h"
#include "core/services/desktop/alerts/MessageAlertLedger.h"
#include "domain/chat/list/ChatItem.h"

namespace jorvex {

/// Decides whether a live message sounds, shows a toast or passes in silence, which depends on the
/// conversation that is on screen.
class LiveAlerts {
public:
    LiveAlerts(AlertCenter& center, const AppLifecycle& lifecycle, QString account);

    /// The conversation on screen, empty when there is none: its messages raise no unread count and, in the
    /// foreground, no toast.
    const QString& activeChatId() const { return activeChatId_; }
    void setActiveChatId(const QString& chatId) { activeChatId_ = chatId; }
    /// Does nothing when another conversation has become the active one.
    void clearActiveChatId(const QString& chatId)
    {
        if (activeChatId_ == chatId)
            activeChatId_.clear();
    }

    /// Whether a message is news to the user: neither the user's own nor a system line.
    bool isNews(const Message& message) const;
    void alertForLiveMessage(const ChatItem& chat, const Message& message);

private:
    bool isInForeground() const { return lifecycle_.state() == AppLifecycleState::resumed; }
    LiveMessageAlert levelFor(const ChatItem& chat, const Message& message) const;
    QString bannerBody(const ChatItem& chat, const Message& message) const;

    AlertCenter& center_;
    const AppLifecycle& lifecycle_;
    const QString account_;
    QString activeChatId_;
    MessageAlertLedger ledger_;
};

} // namespace jorvex
