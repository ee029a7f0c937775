#pragma once

#include "core/router/Features.h"

namespace jorvex {

/// The wallet's pages, all under "/wallet":
///
/// - "/wallet/red-packet?chat_id=&type=&name=&avatar=" sends a red packet ("type" is the chat's kind,
///   "group" for a group), "/wallet/transfer?chat_id=&user_id=&name=&avatar=" a transfer. Each closes with
///   the created record's JSON text, which is also the chat message's content, or with nothing.
/// - "/wallet", "/wallet/transactions", "/wallet/set-password?update=true", "/wallet/withdraw",
///   "/wallet/recharge" and "/wallet/payment-result?out_trade_no=".
void registerWalletFeature(Features& features);

} // namespace jorvex
