#pragma once

#include "core/router/PageState.h"
#include "domain/wallet/WalletRecords.h"

namespace jorvex {

/// The sheet of a red packet: who sent it, its greeting, what this user got of it or the button that opens
/// it, and its totals. It loads the packet when it opens and again after a refused claim.
class RedPacketDetailSheetState : public PageState {
    Q_OBJECT
    QML_ELEMENT
    Q_CLASSINFO("arguments", "record,outgoing,senderAvatar,isGroup")
    Q_PROPERTY(QString avatar READ avatar NOTIFY changed)
    Q_PROPERTY(QString senderName READ senderName NOTIFY changed)
    Q_PROPERTY(QString senderId READ senderId NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString greeting READ greeting NOTIFY changed)
    /// "claimed", "finished", "expired", "open" or "sent": what the middle of the sheet shows.
    Q_PROPERTY(QString shows READ shows NOTIFY changed)
    Q_PROPERTY(QString shownAmount READ shownAmount NOTIFY changed)
    Q_PROPERTY(bool claiming READ claiming NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    /// The detail rows, each {label, value}.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)

public:
    using PageState::PageState;

    /// For the sheet's own use and tests: the sheet's inputs without a page.
    void setUp(const RedPacketInfo& record, bool outgoing, const QString& senderAvatar, bool group);

    QString avatar() const;
    QString senderName() const;
    QString senderId() const { return given_.senderId; }
    QString title() const;
    QString greeting() const { return given_.message; }
    QString shows() const;
    QString shownAmount() const;
    bool claiming() const { return claiming_; }
    bool claimed() const { return claimed_; }
    const QString& errorText() const { return error_; }
    QVariantList rows() const;
    const RedPacketInfo& shown() const { return detail_ ? *detail_ : given_; }

    Q_INVOKABLE void claim() { claimRedPacket(); }
    Task<> fetchDetail();
    Task<> claimRedPacket();

protected:
    void start() override;

private:
    RedPacketInfo given_;
    std::optional<RedPacketInfo> detail_;
    bool outgoing_ = false;
    bool group_ = false;
    QString senderAvatar_;
    bool claimed_ = false;
    bool claiming_ = false;
    Money claimedAmount_;
    QString error_;
};

/// The sheet of a transfer: its amount, direction, status, note, time and id, and for the receiver of a
/// pending one the buttons that accept it or send it back.
class TransferDetailSheetState : public PageState {
    Q_OBJECT
    QML_ELEMENT
    Q_CLASSINFO("arguments", "record,outgoing")
    Q_PROPERTY(QString amount READ amount NOTIFY changed)
    Q_PROPERTY(QString direction READ direction NOTIFY changed)
    /// "accepted", "returned", "expired", "pending" (actionable) or "waiting".
    Q_PROPERTY(QString status READ status NOTIFY changed)
    Q_PROPERTY(QString statusText READ statusText NOTIFY changed)
    Q_PROPERTY(QString remark READ remark NOTIFY changed)
    Q_PROPERTY(QString time READ time NOTIFY changed)
    Q_PROPERTY(QString shortId READ shortId NOTIFY changed)
    Q_PROPERTY(bool accepted READ accepted NOTIFY changed)
    Q_PROPERTY(bool showsActions READ showsActions NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)

public:
    using PageState::PageState;

    void setUp(const TransferInfo& record, bool outgoing);

    QString amount() const { return shown().amount.yuan(); }
    QString direction() const;
    QString status() const;
    QString statusText() const;
    QString remark() const { return shown().remark.value_or(QString()); }
    QString time() const { return shown().createdAt.toString("yyyy-MM-dd HH:mm"); }
    QString shortId() const;
    bool accepted() const { return accepted_; }
    bool returned() const { return returned_; }
    bool actionable() const { return !accepted_ && !returned_ && shown().status == TransferStatus::pending; }
    bool showsActions() const { return !outgoing_ && actionable(); }
    bool busy() const { return busy_; }
    const QString& errorText() const { return error_; }
    const TransferInfo& shown() const { return detail_ ? *detail_ : given_; }

    Q_INVOKABLE void accept() { acceptTransfer(); }
    Q_INVOKABLE void reject() { rejectTransfer(); }
    Task<> fetchDetail();
    Task<> acceptTransfer();
    Task<> rejectTransfer();

protected:
    void start() override;

private:
    TransferInfo given_;
    std::optional<TransferInfo> detail_;
    bool outgoing_ = false;
    bool accepted_ = false;
    bool returned_ = false;
    bool busy_ = false;
    QString error_;
};

/// A transfer id as the sheet shows it: the first 16 characters and "..." when it is longer.
QString shortTransferId(const QString& id);

} // namespace jorvex
