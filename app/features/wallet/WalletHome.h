#pragma once

#include "domain/wallet/WalletNotifier.h"

namespace jorvex {

/// What decides the wallet home's notice and the gate in front of the PIN page.
struct RestrictionInput {
    const WalletState& state;
    const std::optional<WalletSettings>& settings;
    bool settingsFailed = false;
    /// Shown in the account pane, which has a Refresh action of its own.
    bool embedded = false;
    /// Whether the PIN page may open, rather than what the notice says.
    bool forPin = false;
};

/// The first rule that restricts the wallet, or nothing when all is allowed.
std::optional<QString> walletRestriction(const RestrictionInput& input);

/// The text that identifies an unconfirmed debit: its request id's last eight characters.
QString debitLabel(const QString& requestId);

/// A top-up order's identity: "id", else "order_id", else "uuid", as text; empty when none is there.
QString rechargeOrderId(const QJsonObject& order);

/// The orders that the wallet home shows: the first three whose status it knows, in the server's order.
QList<QJsonObject> shownRechargeOrders(const QList<QJsonObject>& orders);

} // namespace jorvex
