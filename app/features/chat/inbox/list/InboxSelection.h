#pragma once

#include "domain/chat/list/ChatEditMode.h"
#include "domain/chat/list/ChatListNotifier.h"
#include "domain/chat/list/InboxModel.h"

namespace jorvex {

/// Asks whether conversations should really go.
Task<bool> confirmRemoval(const QString& title, const QString& message);

/// The inbox's edit mode: the chosen conversations, and the two actions on all of them.
class InboxSelection : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("It belongs to the inbox")
    Q_PROPERTY(bool editing READ isEditing NOTIFY changed)
    Q_PROPERTY(int count READ count NOTIFY changed)
    Q_PROPERTY(bool allSelected READ isAllSelected NOTIFY changed)

public:
    /// `rows` are those that the inbox lists.
    InboxSelection(ChatListNotifier& chats, ChatEditMode& mode, const InboxModel& rows);

    bool isEditing() const { return mode_.isOn(); }
    int count() const { return int(ids_.size()); }
    bool isAllSelected() const { return count() > 0 && count() == rows_.count(); }

    Q_INVOKABLE bool contains(const QString& chatId) const { return ids_.contains(chatId); }
    Q_INVOKABLE void toggle(const QString& chatId);
    Q_INVOKABLE void toggleAll();
    Q_INVOKABLE void markAsRead();
    Q_INVOKABLE void remove() { removeIfConfirmed(); }
    Q_INVOKABLE void leave();

signals:
    void changed();

private:
    Task<> removeIfConfirmed();
    void dropVanished();

    ChatListNotifier& chats_;
    ChatEditMode& mode_;
    const InboxModel& rows_;
    QStringList ids_;
};

} // namespace jorvex
