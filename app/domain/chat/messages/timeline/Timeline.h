#pragma once

#include "core/state/Container.h"
#include "domain/chat/messages/timeline/ChatMarks.h"
#include "domain/chat/messages/timeline/MessageArchive.h"
#include "domain/chat/messages/timeline/MessageWindow.h"
#include "domain/chat/messages/timeline/RequestWatches.h"

namespace jorvex {

class OfflineMessageQueue;

/// The messages of one conversation, and the only place where they are ordered, changed and written through.
/// It lasts as long as the account, so events and sends treat open and closed conversations alike: while
/// closed it keeps in memory only the rows that are being sent, and every other change goes to the store.
class Timeline : public QObject {
    Q_OBJECT

public:
    /// What has happened since a request for messages was made. It is applied to the answer, so that a
    /// late answer undoes nothing.
    using Interim = RequestWatches::Interim;
    using Watch = RequestWatches::Watch;

    Timeline(QString chatId, QString userId, MessageArchive& archive, Preferences& preferences,
             OfflineMessageQueue& queue);

    const QString& chatId() const { return chatId_; }
    const QString& userId() const { return userId_; }
    ListModel<MessageItem>& model() { return window_.model(); }
    const QList<MessageItem>& rows() const { return window_.rows(); }
    const MessageItem* find(const QString& id) const { return window_.find(id); }
    int indexOf(const QString& id) const { return window_.indexOf(id); }
    /// Revoked in this session, or deleted here at any time.
    bool isHidden(const QString& id) const { return revokers_.contains(id) || marks_.isDeleted(id); }

    bool isOpen() const { return isOpen_; }
    void open() { isOpen_ = true; }
    void close();

    // Loading.
    Watch watch() { return watches_.watch(); }
    /// The rows that an answer amounts to by now, newest first.
    QList<MessageItem> admit(const QList<Message>& messages, const Interim& interim);
    Task<> loadFromLocal();
    /// Leaves storing the page to save(), so that showing it comes first.
    void mergeNewestPage(const ServerSnapshot& page);
    void mergeOlderPage(const QList<MessageItem>& page);
    /// Takes the numbered rows below `seq` out of the list; they stay in the store.
    void unloadBelow(qint64 seq);
    void save(const QStringList& ids);
    /// Adds admitted rows that are news, or lets them take the place of their optimistic rows. Tells how
    /// many were no duplicates.
    int receive(const QList<MessageItem>& rows);
    bool receive(const Message& message) { return receive(admit({message}, {})) > 0; }

    // Sending.
    /// Shows a row made on this device on top, unless the message or payment is there already.
    void stage(const MessageItem& row);
    /// Changes a loaded row in a way that only this device knows of.
    void update(const QString& id, const RowEdit& edit) { updateAll({id}, edit); }
    /// Gives an unsent row the server's id and number, and its time if the row runs on that.
    void confirm(const QString& localId, const QString& serverId, qint64 seq,
                 const QDateTime& serverTime = {});
    /// Removes a row that the server does not have, or no longer has.
    void discard(const QString& id);

    // Changes that the server knows of; they reach a message whether or not it is loaded.
    void amend(const QString& id, const RowEdit& edit);
    void revoke(const QString& id, const QString& revokerId = {});
    /// Removes a message for good: no later load or event brings it back.
    void erase(const QString& id);
    Task<> clear();
    /// The user has read the received messages up to here, which locks those that burn.
    void markIncomingRead(qint64 seq);
    /// Somebody else has read the user's messages up to here.
    void markOutgoingRead(qint64 seq);

signals:
    /// `isNew` is false for an echo of a row that was there.
    void received(const MessageItem& row, bool isNew);
    void removed(const QString& id);
    void hidden(const QString& id);
    void cleared();
    /// This row's burn countdown should be running.
    void burnDue(const QString& id);

private:
    /// How far the conversation had come on the server.
    struct Mark {
        qint64 seq = 0;
        QDateTime time;
    };

    std::optional<MessageItem> upToDate(MessageItem row, const Interim& interim) const;
    void updateAll(const QStringList& ids, const RowEdit& edit);
    void replace(const QString& formerId, const MessageItem& row);
    void show(const MessageItem& row);
    void showAll(const QList<MessageItem>& rows);
    void evictMedia(const QString& id);

    const QString chatId_;
    const QString userId_;
    MessageArchive& archive_;
    OfflineMessageQueue& queue_;
    ChatMarks marks_;
    MessageWindow window_;
    bool isOpen_ = false;
    QHash<QString, QString> revokers_;
    qint64 peerReadSeq_ = 0;
    Mark newest_;
    Mark clearedUpTo_;
    RequestWatches watches_;
};

} // namespace jorvex
