#pragma once

#include "core/async/Clock.h"
#include "core/async/Task.h"
#include "domain/chat/messages/MessageItem.h"
#include "domain/wallet/WalletRecords.h"

#include <QQmlEngine>
#include <QQmlParserStatus>

namespace jorvex {

/// The record that a red-packet message carries, or one made from the message itself when its content is
/// no record: an active packet under the message's id, with the default greeting.
RedPacketInfo redPacketOfMessage(const MessageItem& message);
/// The same for a transfer message: a pending transfer under the message's id.
TransferInfo transferOfMessage(const MessageItem& message);

/// How long a card waits before its first fetch: from 200 to 999 ms, the same for every card of one record,
/// so that a screenful of cards does not ask all at once.
Duration walletCardStagger(const QString& id);

/// A red packet or transfer message as its record now stands. It shows the message's snapshot, then the
/// last state this account saw, then the server's; it asks the server while the record is open (a packet
/// still active, a transfer still pending) and whenever the chat reports a change of it, and once more each
/// time its detail sheet closes.
class LiveWalletCard : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(jorvex::MessageItem message READ message WRITE setMessage NOTIFY changed)
    Q_PROPERTY(bool isGroup MEMBER isGroup_ NOTIFY changed)
    Q_PROPERTY(bool isRedPacket READ isRedPacket NOTIFY changed)
    Q_PROPERTY(bool isOpen READ isOpen NOTIFY changed)
    /// The record's status as the wire names it: a packet's "active", "finished" or "expired", a transfer's
    /// "pending", "accepted", "rejected" or "expired".
    Q_PROPERTY(QString status READ status NOTIFY changed)
    /// How the card looks: "expired"; for a packet "done" once it is finished or this user claimed it; else
    /// "open".
    Q_PROPERTY(QString look READ look NOTIFY changed)
    Q_PROPERTY(QString statusText READ statusText NOTIFY changed)
    /// The greeting of a packet, or the note of a transfer.
    Q_PROPERTY(QString caption READ caption NOTIFY changed)
    Q_PROPERTY(QString amountText READ amountText NOTIFY changed)

public:
    explicit LiveWalletCard(QObject* parent = nullptr);

    const MessageItem& message() const { return message_; }
    void setMessage(const MessageItem& message);
    void setGroup(bool group) { isGroup_ = group; }

    bool isRedPacket() const { return message_.type == MessageItemType::redPacket; }
    bool isOpen() const;
    QString status() const;
    QString look() const;
    QString statusText() const;
    QString caption() const;
    QString amountText() const;

    /// The record shown: the latest known, else the message's.
    const RedPacketInfo& redPacket() const { return latestPacket_ ? *latestPacket_ : packet_; }
    const TransferInfo& transfer() const { return latestTransfer_ ? *latestTransfer_ : transfer_; }

    /// Starts showing and following the record; the view does it once it is complete.
    void start();
    /// Opens the record's detail sheet, and fetches the record when it closes.
    Q_INVOKABLE void showDetail() { openDetail(); }

signals:
    void changed();

private:
    void classBegin() override {}
    void componentComplete() override { start(); }

    Task<> loadCachedThenFetch();
    Task<> fetchStatus();
    Task<> openDetail();
    void onRefresh();
    void adopt(const RedPacketInfo& record);
    void adopt(const TransferInfo& record);
    QString recordId() const { return isRedPacket() ? packet_.id : transfer_.id; }

    MessageItem message_;
    bool isGroup_ = false;
    bool started_ = false;
    bool fetching_ = false;
    RedPacketInfo packet_;
    TransferInfo transfer_;
    std::optional<RedPacketInfo> latestPacket_;
    std::optional<TransferInfo> latestTransfer_;
};

} // namespace jorvex
