/*
 * Joins the conversations, folders, pins, settings, socket and desktop selection into one view
 * that the inbox page can bind to. The row list and the edit-mode selection are owned here and
 * keep their address, so their properties are constant; the other answers are computed or read
 * from their sources when QML asks. QML asks again only after the signal that a property names, so
 * a change in a source has to end in that signal to be seen. The two utility rows travel as small
 * value types beside the list, not as entries of a conversation.
 */
#pragma once

#include "core/router/PageState.h"
#include "domain/chat/summaries/InboxArrangement.h"
#include "features/chat/inbox/list/InboxRefresher.h"
#include "features/chat/inbox/list/InboxSelection.h"

namespace jorvex {

/// What the row of the file assistant or of the bulletins says.
struct UtilitySummary {
    // A value type, which QML receives as a copy. Its properties are constant, so new contents
    // reach the page as a whole summary announced by the page's `changed`, never field by field.
    Q_GADGET
    QML_VALUE_TYPE(utilitySummary)
    Q_PROPERTY(QString kind MEMBER kind CONSTANT)
    Q_PROPERTY(QString icon MEMBER icon CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString subtitle MEMBER subtitle CONSTANT)
    Q_PROPERTY(QDateTime time MEMBER time CONSTANT)
    Q_PROPERTY(int unread MEMBER unread CONSTANT)
    Q_PROPERTY(bool pinned MEMBER pinned CONSTANT)
    Q_PROPERTY(bool serverPinned MEMBER serverPinned CONSTANT)

public:
    QString kind;
    QString icon;
    QString title;
    QString subtitle;
    QDateTime time;
    int unread = 0;
    bool pinned = false;
    /// The server places it first, and the user cannot unpin it.
    bool serverPinned = false;
};

/// What the inbox shows; InboxActions does what the user asks of it.
class ChatPageState : public PageState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(jorvex::ListModelBase* rows READ rows CONSTANT)
    Q_PROPERTY(jorvex::InboxSelection* selection READ selection CONSTANT)
    /// Empty while connected.
    Q_PROPERTY(QString connectionNote READ connectionNote NOTIFY statusChanged)
    Q_PROPERTY(Status status READ status NOTIFY statusChanged)
    Q_PROPERTY(QString error READ error NOTIFY statusChanged)
    Q_PROPERTY(jorvex::UtilitySummary fileAssistant READ fileAssistant NOTIFY changed)
    Q_PROPERTY(jorvex::UtilitySummary bulletin READ bulletin NOTIFY changed)
    Q_PROPERTY(bool showsUtilities READ showsUtilities NOTIFY changed)
    Q_PROPERTY(bool bulletinStandsFirst READ bulletinStandsFirst NOTIFY changed)
    /// The official support contact, and the row that stands in for a conversation with them; its id is empty
    /// when there is no such row.
    Q_PROPERTY(jorvex::ContactItem supportContact READ supportContact NOTIFY changed)
    Q_PROPERTY(jorvex::ChatItem supportRow READ supportRow NOTIFY changed)
    Q_PROPERTY(QStringList officialUsers READ officialUsers NOTIFY changed)
    Q_PROPERTY(QStringList officialChats READ officialChats NOTIFY changed)
    /// Each has a `title` and an `unread` count; none while the tabs are hidden.
    Q_PROPERTY(QVariantList folderTabs READ folderTabs NOTIFY folderTabsChanged)
    Q_PROPERTY(int folderIndex READ folderIndex NOTIFY changed)
    Q_PROPERTY(QString openChatId READ openChatId NOTIFY openChanged)
    Q_PROPERTY(bool fileAssistantOpen READ isFileAssistantOpen NOTIFY openChanged)

public:
    enum Status { Listed, Loading, Failed, Empty };
    Q_ENUM(Status)

    ListModelBase* rows() { return &rows_; }
    InboxSelection* selection() { return &selection_; }
    QString connectionNote() const;
    Status status() const;
    QString error() const { return chats_.state().error; }
    UtilitySummary fileAssistant() const;
    UtilitySummary bulletin() const;
    bool showsUtilities() const { return arrangement_.showsUtilities(); }
    bool bulletinStandsFirst() const { return arrangement_.bulletinStandsFirst(); }
    // The arrangement answers with an optional; QML gets a default ContactItem in place of an
    // empty one.
    ContactItem supportContact() const { return arrangement_.supportWithoutChat().value_or(ContactItem()); }
    ChatItem supportRow() const;
    QStringList officialUsers() const { return settings_.value().officialUsers; }
    QStringList officialChats() const { return settings_.value().officialChats(); }
    QVariantList folderTabs() const;
    int folderIndex() const { return arrangement_.folderIndex(); }
    // Empties when the chat selection is reset, as InboxActions does before it deletes the
    // conversation that is open.
    QString openChatId() const { return desktop_.chat().conversationId; }
    bool isFileAssistantOpen() const;

    Q_INVOKABLE void toggleFolderTabs();
    // The choice goes to the folder notifier and is not kept here; `folderIndex` gets its answer
    // from the arrangement.
    Q_INVOKABLE void selectFolder(int index) { folders_.selectFolder(index); }
    Q_INVOKABLE void retry() { chats_.loader().loadFromServer(true); }

signals:
    void statusChanged();
    void folderTabsChanged();
    void openChanged();

private:
    void start() override;
    void arrange();

    ChatListNotifier& chats_ = chatListProvider();
    FolderNotifier& folders_ = folderProvider();
    // The const references mark sources that this page only reads. Pins and the desktop selection
    // are changed by InboxActions.
    const UtilityPins& pins_ = utilityPinsProvider();
    const SystemSettingsNotifier& settings_ = systemSettingsProvider();
    const WebSocketService& socket_ = webSocketServiceProvider();
    const DesktopSelection& desktop_ = desktopSelectionProvider();
    InboxArrangement arrangement_;
    // Members are built in the order they are declared, so `chats_` has to stand above this line,
    // and this line above `selection_`.
    InboxModel rows_{chats_.rows(), chats_.typing()};
    // Holds references to `rows_` and connects to it. Declared after it, the selection is also
    // destroyed before the rows it watches.
    InboxSelection selection_{chats_, chatEditModeProvider(), rows_};
    InboxRefresher refresher_;
    // A state of this page alone; the tabs start hidden.
    bool showsFolderTabs_ = false;
};

} // namespace jorvex
