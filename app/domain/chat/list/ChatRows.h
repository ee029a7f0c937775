#pragma once

#include "core/utils/Counts.h"
#include "domain/chat/list/ChatItem.h"

#include <functional>
#include <memory>

namespace jorvex {

/// One version of a row. Rows are replaced, never changed, so equal pointers mean "untouched since".
using ChatRef = std::shared_ptr<const ChatItem>;

} // namespace jorvex

// So that QList shifts the pointers as plain memory.
Q_DECLARE_TYPEINFO(jorvex::ChatRef, Q_RELOCATABLE_TYPE);

namespace jorvex {

/// The inbox's conversations in display order, pinned ones first, each id once. Changing or raising a row
/// reads no other row: it is found by its id, and only pointers shift.
class ChatRows : public QObject {
    Q_OBJECT

public:
    using Edit = std::function<void(ChatItem&)>;

    const QList<ChatRef>& all() const { return order_; }
    const QHash<QString, ChatRef>& byId() const { return byId_; }
    ChatRef find(const QString& chatId) const { return byId_.value(chatId); }
    /// The private chat with this user (by id or uuid) that has the newest message.
    ChatRef latestPrivateChat(const QString& userId) const;
    /// The unread messages of all conversations, and of those that are not muted.
    int unreadTotal() const { return addUnread(0, unreadTotal_); }
    int unmutedUnreadTotal() const { return addUnread(0, unmutedUnreadTotal_); }

    /// Becomes these rows, newest first within each section. Of equal ids the first counts.
    void assign(QList<ChatItem> rows);
    /// Puts a new row at the head of its section; an id that is there already keeps its row.
    ChatRef add(const ChatItem& row);
    /// Edits a row where it stands. The edit changes neither the id nor the pin.
    void update(const QString& chatId, const Edit& edit);
    /// Edits likewise every private chat with this user (by id or uuid).
    void updatePrivateChats(const QString& userId, const Edit& edit);
    /// Edits a row likewise and moves it to the head of its section.
    void moveToTop(const QString& chatId, const Edit& edit);
    /// A pinned row goes to the very top, an unpinned one back to the place of its time.
    void setPinned(const QString& chatId, bool pinned);
    void remove(const QString& chatId);

signals:
    /// A row changed in place or, when `raised`, also moved to the head of its section.
    void rowChanged(const jorvex::ChatRef& before, const jorvex::ChatRef& after, bool raised);
    /// Rows came, went or changed their order in any other way.
    void rearranged();
    /// Follows both of the above.
    void changed();
    /// One row is new or different; assign() does not say so.
    void rowWritten(const jorvex::ChatRef& row);
    void rowRemoved(const QString& chatId);

private:
    void change(const QString& chatId, const Edit& edit, bool raise);
    qsizetype headOfSection(bool pinned) const;
    void link(qsizetype position, const ChatRef& row);
    qsizetype unlink(const ChatRef& row);
    void count(const ChatItem& row, int sign);

    QList<ChatRef> order_;
    QHash<QString, ChatRef> byId_;
    qsizetype pinnedCount_ = 0;
    qint64 unreadTotal_ = 0;
    qint64 unmutedUnreadTotal_ = 0;
};

} // namespace jorvex
