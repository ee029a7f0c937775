#pragma once

#include "core/state/Container.h"

#include <QVariant>

namespace jorvex {

/// The rail's destinations, in its order.
enum class DesktopDestination { messages, contacts, portal, discover, moments, me };

enum class DesktopPanelType {
    none,
    contactGroups,
    friendRequests,
    fileAssistant,
    user,
    group,
    channel,
    search,
    searchUsers,
    momentDetail,
    momentPublish,
    momentNotifications,
    momentSearch,
    settingsAccount,
    settingsProfile,
    settingsNotification,
    settingsPrivacy,
    settingsDataStorage,
    settingsChatSettings,
    settingsDevices,
    settingsStickers,
    settingsFaq,
    settingsAbout,
    groupEdit,
    channelEdit,
};

/// What is known of the open conversation before it loads.
struct SelectedChatInfo {
    QString conversationId;
    QString title;
    QString avatarUrl;
    /// "private", "group" or "channel", as in the conversation's address.
    QString chatType = QStringLiteral("private");
    QString focusMessageId;

    /// The address of this conversation.
    QString address() const;
    bool operator==(const SelectedChatInfo&) const = default;
};

/// The detail panel of the content pane.
struct DesktopProfileInfo {
    DesktopPanelType panelType = DesktopPanelType::none;
    QString targetId;
    QString targetName;
    QString targetAvatar;
    QString privateChatId;
    /// The post of a moment-detail panel.
    QVariant moment;

    bool isOpen() const { return panelType != DesktopPanelType::none; }
    bool operator==(const DesktopProfileInfo&) const = default;
};

/// What the home shell shows. Any screen opens a conversation or a panel by writing here.
class DesktopSelection : public QObject {
    Q_OBJECT

public:
    DesktopDestination destination() const { return destination_; }
    /// Its conversationId is empty when no conversation is open.
    const SelectedChatInfo& chat() const { return chat_; }
    const DesktopProfileInfo& panel() const { return panel_; }

    // Each of these changes one entry and nothing else.
    void setChat(const SelectedChatInfo& chat);
    void setPanel(const DesktopProfileInfo& panel);

    /// Moving to another destination closes the conversation and the panel.
    void switchDestination(DesktopDestination destination);
    /// Shows the conversation among the messages, with no panel.
    void openChat(const SelectedChatInfo& chat);
    void selectFileAssistant();
    /// Closes the panel or, when there is none, the conversation.
    void closeCurrent();
    /// The user is no longer in the chat: its conversation closes, and so does a panel about it.
    void forgetChat(const QString& chatId);

signals:
    void changed();
    /// The open conversation was chosen once more with the same message to focus.
    void messageChosenAgain();

private:
    void choose(DesktopDestination destination, const SelectedChatInfo& chat,
                const DesktopProfileInfo& panel);
    void assign(DesktopDestination destination, SelectedChatInfo chat, DesktopProfileInfo panel);

    DesktopDestination destination_ = DesktopDestination::messages;
    SelectedChatInfo chat_;
    DesktopProfileInfo panel_;
};

extern const Provider<DesktopSelection> desktopSelectionProvider;

} // namespace jorvex
