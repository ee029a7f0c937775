#pragma once

#include "core/router/PageState.h"
#include "core/services/session/SystemSettingsService.h"

namespace jorvex {

/// Turns the desktop selection into the pages of the shell's panes. A pane with a null page shows nothing.
class HomePageState : public PageState {
    Q_OBJECT
    QML_ELEMENT
    /// It stays alive under the other destinations, so it keeps its place and its selection.
    Q_PROPERTY(jorvex::Page inboxPage READ inboxPage CONSTANT)
    Q_PROPERTY(jorvex::Page listPage READ listPage NOTIFY changed)
    Q_PROPERTY(jorvex::Page conversationPage READ conversationPage NOTIFY changed)
    Q_PROPERTY(jorvex::Page panelPage READ panelPage NOTIFY changed)
    /// A destination that takes the whole area beside the rail, in place of the list and content panes.
    Q_PROPERTY(jorvex::Page wholePage READ wholePage NOTIFY changed)
    /// False for the account overview, which is there whenever no panel is.
    Q_PROPERTY(bool panelClosable READ isPanelClosable NOTIFY changed)
    Q_PROPERTY(QString emptyIcon READ emptyIcon NOTIFY changed)
    Q_PROPERTY(QString emptyHint READ emptyHint NOTIFY changed)
    Q_PROPERTY(bool offersNewChat READ isChatDestination NOTIFY changed)
    /// The width beside the rail, and how much of it the list pane takes for the destination shown.
    Q_PROPERTY(qreal availableWidth MEMBER availableWidth_ WRITE setAvailableWidth NOTIFY listWidthChanged)
    Q_PROPERTY(qreal listWidth READ listWidth NOTIFY listWidthChanged)

public:
    Page inboxPage() const;
    Page listPage() const;
    Page conversationPage() const;
    Page panelPage() const;
    Page wholePage() const;
    bool isPanelClosable() const { return selection_.panel().isOpen(); }
    QString emptyIcon() const;
    QString emptyHint() const;
    bool isChatDestination() const;

    Q_INVOKABLE void newChat();
    qreal listWidth() const;
    void setAvailableWidth(qreal width);
    Q_INVOKABLE void closePanel() { selection_.setPanel({}); }
    Q_INVOKABLE void closeConversation() { selection_.setChat({}); }

signals:
    void listWidthChanged();
    /// Something else is opened or closed; `changed` also tells of a change of language, which opens nothing.
    void selectionChanged();

private:
    void start() override;
    void bindCommands();
    void leaveHiddenDestination();
    DesktopDestination hintedDestination() const;

    DesktopSelection& selection_ = desktopSelectionProvider();
    SystemSettingsNotifier& settings_ = systemSettingsProvider();
    qreal availableWidth_ = 0;
};

} // namespace jorvex
