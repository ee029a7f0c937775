#pragma once

#include "core/utils/Preferences.h"

namespace jorvex {

/// The local note of one request that moves money out of a wallet, kept from before it is sent until its
/// outcome is certain. While one is pending, no other debit of that wallet starts on this device, across
/// restarts; a retry of the same request id may.
class DebitReceipt {
public:
    DebitReceipt(Preferences& store, qint64 walletId, QString requestId);

    /// Stores the receipt. False when another receipt of the wallet is pending, and then nothing is stored.
    /// Throws std::runtime_error when the identity is missing or the store cannot keep it.
    bool begin();
    /// Drops the receipt after a certain outcome: a success, or a refusal that a first attempt got for a
    /// request the server could not have taken. Everything else keeps it.
    void finish(qint64 code, bool succeeded);
    /// Removes the receipt; never fails.
    void dismiss();

    qint64 walletId() const { return walletId_; }
    const QString& requestId() const { return requestId_; }

    /// The request ids of the wallet's pending receipts, in the store's order.
    static QStringList pending(const Preferences& store, qint64 walletId);

private:
    QString key() const;

    Preferences& store_;
    qint64 walletId_;
    QString requestId_;
    /// Whether begin() found this receipt already stored: the request is being tried again.
    bool preexisting_ = false;
};

} // namespace jorvex
