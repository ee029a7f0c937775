#pragma once

#include "core/router/PageState.h"
#include "domain/chat/list/ChatListNotifier.h"
#include "domain/chat/list/UtilityPins.h"
#include "domain/contacts/book/ContactListNotifier.h"
#include "features/chat/inbox/list/InboxRules.h"

namespace jorvex {

/// Carries out what the user asks of the inbox. Embedded in the home shell it opens things by changing the
/// shell's selection; standing alone it pushes pages. Positions are in the window's coordinates.
class InboxActions : public PageState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool embedded MEMBER embedded_ NOTIFY changed)

public:
    Q_INVOKABLE void openChat(const jorvex::ChatItem& chat);
    Q_INVOKABLE void openContact(const jorvex::ContactItem& contact) { openChatWith(contact); }
    Q_INVOKABLE void openSearch();
    Q_INVOKABLE void openFileAssistant();
    Q_INVOKABLE void openBulletins();

    /// The key names a SwipeAction.
    Q_INVOKABLE void handleSwipeAction(const jorvex::ChatItem& chat, const QString& key);
    Q_INVOKABLE void showRowMenu(const jorvex::ChatItem& chat, QPointF position)
    {
        runRowMenu(chat, position);
    }
    Q_INVOKABLE void showChatPreview(const jorvex::ChatItem& chat) { runPreview(chat); }

    // `kind` is that of a utility row.
    Q_INVOKABLE void showPinMenu(const QString& kind, QPointF position) { runPinMenu(kind, position); }
    Q_INVOKABLE void holdUtilityRow(const QString& kind);

    Q_INVOKABLE void showCreateOptions(QRectF anchor) { runCreateMenu(anchor); }
    Q_INVOKABLE void showNewChat() { runNewChat(); }

signals:
    void folderTabsToggled();

private:
    Task<> openChatWith(ContactItem contact);
    Task<> confirmDeleteChat(ChatItem chat);
    /// Tells the user when the server keeps what was deleted here.
    Task<> deleteChat(QString chatId);
    Task<> runRowMenu(ChatItem chat, QPointF position);
    Task<> runPreview(ChatItem chat);
    /// Without a position it is a sheet.
    Task<> runPinMenu(QString kind, std::optional<QPointF> position);
    void togglePin(InboxUtilityRow row);
    Task<> runCreateMenu(QRectF anchor);
    Task<> runNewChat();

    ChatListNotifier& chats_ = chatListProvider();
    DesktopSelection& selection_ = desktopSelectionProvider();
    UtilityPins& pins_ = utilityPinsProvider();
    bool embedded_ = false;
};

} // namespace jorvex
