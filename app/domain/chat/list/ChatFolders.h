#pragma once

#include "core/utils/Json.h"
#include "core/utils/Preferences.h"
#include "domain/chat/list/ChatRows.h"

namespace jorvex {

/// A tab of the inbox, and the rule that picks its conversations.
struct ChatFolder {
    QString id;
    QString name;
    QList<ChatItemType> includeTypes;
    /// When not empty it decides alone, whatever the types say.
    QStringList includeChatIds;
    QStringList excludeChatIds;
    bool showUnreadOnly = false;
    bool isDefault = false;
    int order = 0;

    bool matches(const ChatItem& chat) const;
    /// The tab's title: a built-in folder's is in the interface language, whatever name was stored.
    QString title() const;

    static ChatFolder fromJson(const Json& json);
    QJsonObject toJson() const;
    bool operator==(const ChatFolder&) const = default;
};

/// The inbox's folders, which all accounts on this device share, and the selected one.
class FolderNotifier : public QObject {
    Q_OBJECT

public:
    explicit FolderNotifier(Preferences& preferences);

    const QList<ChatFolder>& folders() const { return folders_; }
    int selectedIndex() const { return selectedIndex_; }
    /// An index that names no folder is ignored.
    void selectFolder(int index);

    static QList<ChatRef> filterChats(const ChatFolder& folder, QList<ChatRef> chats);
    /// Muted conversations count too.
    static int getUnreadCount(const ChatFolder& folder, const QList<ChatRef>& chats);

signals:
    void selectionChanged();

private:
    QList<ChatFolder> folders_;
    int selectedIndex_ = 0;
};

extern const Provider<FolderNotifier> folderProvider;

} // namespace jorvex
