#pragma once

#include "core/router/PageState.h"
#include "domain/wallet/WalletNotifier.h"

namespace jorvex {

/// What the red-packet and transfer pages share: an amount typed on their keypad, the balance, one request
/// id for every attempt from this opening of the page, and the checks before the PIN is asked for.
class SendMoneyPageState : public PageState {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString amount READ amount NOTIFY changed)
    Q_PROPERTY(bool sending READ sending NOTIFY changed)
    Q_PROPERTY(QString balance READ balance NOTIFY changed)
    Q_PROPERTY(bool canSend READ canSend NOTIFY changed)
    Q_PROPERTY(QString sendLabel READ sendLabel NOTIFY changed)

public:
    explicit SendMoneyPageState(QObject* parent = nullptr);

    const QString& amount() const { return amount_; }
    bool sending() const { return sending_; }
    QString balance() const;
    bool canSend() const { return !sending_ && typedAmount(amount_).isPositive(); }
    virtual QString sendLabel() const = 0;

    /// Opens the keypad sheet on the amount.
    Q_INVOKABLE void editAmount();
    Q_INVOKABLE void send();

    const QString& requestId() const { return requestId_; }

protected:
    void start() override;
    virtual QString keypadTitle() const = 0;
    virtual Task<> pay(Money amount) = 0;
    /// The refusal of the page's own fields, checked before the wallet's.
    virtual std::optional<QString> fieldRefusal() const { return std::nullopt; }

    /// Asks for the PIN and runs the debit; false when the user gave none or it failed, which is then said.
    void beginSending();
    void endSending();

    WalletNotifier& wallet_;

private:
    Task<> openKeypad();
    std::optional<QString> walletRefusal(Money amount) const;

    QString amount_;
    QString requestId_;
    bool sending_ = false;
};

/// A red packet into a private or group chat.
class SendRedPacketPageState : public SendMoneyPageState {
    Q_OBJECT
    QML_ELEMENT
    Q_CLASSINFO("arguments", "chatId,chatName,isGroup")
    Q_PROPERTY(QString greeting MEMBER greeting_ NOTIFY changed)
    Q_PROPERTY(QString count MEMBER count_ NOTIFY changed)
    Q_PROPERTY(bool lucky MEMBER lucky_ NOTIFY changed)
    Q_PROPERTY(QString defaultGreeting READ defaultGreeting NOTIFY changed)
    /// At most 20 characters are typed, but the greeting filled in at the start always fits whole, even after
    /// the language changes.
    Q_PROPERTY(int greetingLimit MEMBER greetingLimit_ NOTIFY changed)

public:
    QString sendLabel() const override;
    /// The greeting of these pages, which differs in English from a record's.
    static QString defaultGreeting();
    /// The typed count; an empty or unreadable one is one packet.
    qint64 packetCount() const;

protected:
    void start() override;
    QString keypadTitle() const override;
    Task<> pay(Money amount) override;
    std::optional<QString> fieldRefusal() const override;

private:
    bool isGroup() const { return argument<bool>("isGroup"); }

    QString greeting_;
    int greetingLimit_ = 20;
    QString count_ = QStringLiteral("1");
    bool lucky_ = true;
};

/// A transfer to the other person of a private chat.
class TransferPageState : public SendMoneyPageState {
    Q_OBJECT
    QML_ELEMENT
    Q_CLASSINFO("arguments", "chatId,receiverId,receiverName")
    Q_PROPERTY(QString remark MEMBER remark_ NOTIFY changed)

public:
    QString sendLabel() const override;

protected:
    QString keypadTitle() const override;
    Task<> pay(Money amount) override;

private:
    QString remark_;
};

} // namespace jorvex
