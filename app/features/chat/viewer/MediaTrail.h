#pragma once

#include "domain/chat/messages/MessageListNotifier.h"

namespace jorvex {

/// A walk through a conversation's pictures and videos. Beyond the loaded messages it follows the server's
/// media windows, so the texts in between are never fetched.
class MediaTrail : public QObject {
    Q_OBJECT

public:
    enum class Notice { none, noMore, failed };

    explicit MediaTrail(const MessageItem& opening);

    MessageListNotifier& messages() const { return *messages_; }
    /// The media known so far, oldest first.
    const QList<MessageItem>& media() const { return media_; }
    /// The place of the current item in media(); -1 once it has been revoked or deleted.
    int index() const { return index_; }
    /// The current item as last seen.
    const MessageItem& current() const { return current_; }
    /// False once the message on which the walk began is gone, as when the history was cleared.
    bool isAnchored() const;
    bool isBusy() const { return busy_; }
    /// Why the last step went nowhere.
    Notice notice() const { return notice_; }

    /// -1 is older and +1 newer. A step during another is ignored.
    Task<> step(int delta);

signals:
    void changed();

private:
    /// Tells whether the server has media windows at all.
    Task<bool> remoteStep(int delta);
    Task<> localStep(int delta);
    bool moveToFirst(const std::function<bool(const MessageItem&)>& wanted);
    QList<MessageItem> beyond(QList<MessageItem> window, qint64 cursor, int delta) const;
    void learn(const QList<MessageItem>& neighbours, int delta);
    bool isShowable(const MessageItem& item) const;
    void refresh();

    const MessageItem opening_;
    const Lease<MessageListNotifier> messages_;
    MessageItem current_;
    QHash<QString, MessageItem> remoteItems_;
    /// The neighbour of a message id in a direction, where the server has told it.
    QHash<std::pair<QString, int>, QString> links_;
    QList<MessageItem> media_;
    int index_ = -1;
    bool busy_ = false;
    Notice notice_ = Notice::none;
};

} // namespace jorvex
