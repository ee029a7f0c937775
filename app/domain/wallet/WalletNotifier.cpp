/*
 * Holds the wallet state that the interface shows and runs the operations on it, announcing each
 * update through changed(). Every debit passes through guarded(), which checks for a running
 * operation or a lock, stores a receipt, sends the request and then decides whether the receipt
 * may go. When guarded() returns nullopt the error text is already set, so its callers just
 * return. busy_ keeps writes apart within one run, while the stored receipt holds back a new debit
 * after an unconfirmed one, even across restarts. A successful write reloads the wallet.
 */
#include "domain/wallet/WalletNotifier.h"

#include "core/i18n/AppLanguage.h"
#include "core/network/ServerMessages.h"
#include "core/utils/Log.h"

namespace jorvex {
namespace {

QString busyText()
{
    return pickText("操作进行中，请稍候", "操作進行中，請稍候",
                    "An operation is already in progress. Please wait.");
}

QString lockedText()
{
    return pickText("钱包已锁定", "錢包已鎖定", "Wallet is locked");
}

QString receiptFailedText()
{
    return pickText("无法保存查单凭据，本次未提交，请检查本机存储并刷新钱包",
                    "無法儲存查單憑據，本次未提交，請檢查本機儲存空間並重新整理錢包",
                    "Cannot save receipt. Nothing submitted. Check storage and refresh your wallet.");
}

/// Clears the busy flag on every way out of a write.
class BusyScope {
public:
    explicit BusyScope(bool& busy) : busy_(busy) { busy_ = true; }
    ~BusyScope() { busy_ = false; }
    // A copy would clear the flag when it is destroyed, while the write of the first scope may
    // still be running.
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    bool& busy_;
};

} // namespace

const Provider<WalletNotifier> walletNotifierProvider{
    Lifetime::account, [] {
        return std::make_unique<WalletNotifier>(walletServiceProvider(), membershipServiceProvider(),
                                                preferencesProvider());
    }};

bool isUncertainDebit(qint64 code, bool hasRecord)
{
    // These are the outcomes after which the money may have moved: a negative code, a server
    // error, a conflict, or code 0 without its record. A 403 or 422 is certain, so the server's
    // own message can be shown for it.
    return code < 0 || code >= 500 || code == 409 || (code == 0 && !hasRecord);
}

WalletNotifier::WalletNotifier(WalletService& service, MembershipService& membership, Preferences& store)
    : service_(service), membership_(membership), store_(store)
{
}

QString WalletNotifier::checkReceiptText()
{
    return pickText("扣款结果待核实，请到「我的钱包」查单，勿重复支付",
                    "扣款結果待核實，請到「我的錢包」查單，勿重複支付",
                    "Debit not confirmed. Check My wallet before paying again.");
}

void WalletNotifier::update(const std::function<void(WalletState&)>& change)
{
    // The change runs at once and is not stored, which is why callers may capture locals by
    // reference. The signal comes after it, so listeners see all fields of one update together.
    change(state_);
    emit changed();
}

void WalletNotifier::fail(const QString& error)
{
    update([&](WalletState& state) { state.error = error; });
}

Task<> WalletNotifier::loadWallet(bool silent)
{
    // A silent load is not turned away by one already running, so callers that await it go on only
    // after an answer of their own.
    if (!silent) {
        if (state_.isLoading)
            co_return;
        update([](WalletState& state) { state.isLoading = true; });
    }
    const auto response = co_await service_.getWallet();
    // A success without a wallet is treated as a failure, which keeps the dereference below valid.
    // The last known wallet stays in the state, so its id can still serve for receipts.
    if (!response.isSuccess() || !response.data) {
        logLine("Wallet") << "Load wallet error:" << response.code;
        update([&](WalletState& state) {
            state.isLoading = false;
            state.error = localizeServerMessage(response.message,
                                                {"加载钱包失败", "載入錢包失敗", "Failed to load wallet"});
        });
        co_return;
    }
    update([&](WalletState& state) {
        state.wallet = *response.data;
        state.error.reset();
        state.isLoading = false;
    });
}

Task<> WalletNotifier::refresh()
{
    update([](WalletState& state) {
        state.transactions.clear();
        state.transactionPage = 1;
        state.hasMoreTransactions = true;
    });
    // The wallet comes first because its success clears the error, while loadTransactions() only
    // ever sets one. In the other order, a failure to load the history would be wiped out by the
    // wallet's success.
    co_await loadWallet(true);
    co_await loadTransactions();
}

Task<> WalletNotifier::loadTransactions()
{
    // The load already running fetches page 1 as well, so its answer serves this caller too,
    // though this call returns before it arrives.
    if (state_.isTransactionsLoading)
        co_return;
    update([](WalletState& state) { state.isTransactionsLoading = true; });
    const auto response = co_await service_.getTransactions(1);
    update([&](WalletState& state) {
        state.isTransactionsLoading = false;
        if (!response.isSuccess() || !response.data) {
            state.error = localizeServerMessage(response.message, {"加载交易记录失败", "載入交易記錄失敗",
                                                                   "Failed to load transaction history"});
            return;
        }
        state.transactions = *response.data;
        state.transactionPage = 1;
        // Twenty entries or more are taken as a sign that further ones exist: 20 gives true, 19
        // gives false.
        state.hasMoreTransactions = response.data->size() >= 20;
    });
}

std::optional<QString> WalletNotifier::operability() const
{
    if (busy_)
        return busyText();
    // A wallet that is not loaded does not count as locked. A debit is then stopped in
    // prepareDebit() for want of an id, while setPayPassword() goes ahead.
    if (state_.wallet && state_.wallet->isLocked)
        return lockedText();
    return std::nullopt;
}

std::optional<DebitReceipt> WalletNotifier::prepareDebit(const QString& requestId)
{
    // Without a loaded wallet the id is 0, which begin() rejects by throwing, so the debit ends
    // with the receipt message and nothing is sent.
    DebitReceipt receipt(store_, state_.wallet ? state_.wallet->id : 0, requestId);
    bool stored = false;
    try {
        stored = receipt.begin();
    } catch (const std::runtime_error& error) {
        logLine("Wallet") << "No receipt:" << error.what();
        fail(receiptFailedText());
        return std::nullopt;
    }
    // Goes out before the check of stored, so also when an older receipt stands in the way;
    // pendingDebits() then lists that one.
    emit pendingDebitsChanged(receipt.walletId());
    if (!stored) {
        fail(checkReceiptText());
        return std::nullopt;
    }
    return receipt;
}

// Returns a response only when the outcome is certain, whether success or refusal. nullopt means
// that nothing was sent or that the result is unconfirmed.
template <class Record>
Task<std::optional<ApiResponse<Record>>> WalletNotifier::guarded(QString requestId, Send<Record> send)
{
    if (const auto refusal = operability()) {
        fail(*refusal);
        co_return std::nullopt;
    }
    // Must come after operability(), which would otherwise refuse this very operation. It lives in
    // the coroutine frame, so the flag stays set across the wait and is cleared on every way out.
    const BusyScope busy(busy_);
    auto receipt = prepareDebit(requestId);
    if (!receipt)
        co_return std::nullopt;
    // The receipt has been committed by now, so if the application ends during the wait, the next
    // run still finds it and holds back other debits of this wallet.
    auto response = co_await send();
    // A created red packet or transfer without its id cannot be shown or checked: no record came.
    bool recordCame = true;
    // A Json answer has no id to look at, so withdrawals and memberships keep recordCame true. A
    // red packet or transfer with an id of blanks counts as not come.
    if constexpr (!std::is_same_v<Record, Json>)
        recordCame = response.data && !response.data->id.trimmed().isEmpty();
    // A 422 on a first attempt removes the receipt. The same 422 on a retry keeps it, because the
    // earlier attempt may have been taken. A success without its record keeps it too.
    receipt->finish(response.code, response.isSuccess() && recordCame);
    emit pendingDebitsChanged(receipt->walletId());
    if (isUncertainDebit(response.code, recordCame)) {
        fail(checkReceiptText());
        co_return std::nullopt;
    }
    co_return response;
}

Task<std::optional<RedPacketInfo>> WalletNotifier::sendRedPacket(RedPacketRequest request,
                                                                 QString payPassword, QString requestId)
{
    // The receipt and the request carry the same requestId, which is what lets isDebitConfirmed()
    // ask later about a receipt that was left behind.
    const auto response = co_await guarded<RedPacketInfo>(
        requestId, [=, this] { return service_.sendRedPacket(request, payPassword, requestId); });
    if (!response)
        co_return std::nullopt;
    if (!response->isSuccess()) {
        fail(localizeServerMessage(response->message,
                                   {"发红包失败", "發紅包失敗", "Failed to send red packet"}));
        co_return std::nullopt;
    }
    // The result no longer depends on this reload: if it fails, the error text is set but the red
    // packet is still returned. The other debits do likewise.
    co_await loadWallet();
    co_return response->data;
}

Task<std::optional<TransferInfo>> WalletNotifier::transfer(TransferRequest request, QString payPassword,
                                                           QString requestId)
{
    const auto response = co_await guarded<TransferInfo>(
        requestId, [=, this] { return service_.transfer(request, payPassword, requestId); });
    if (!response)
        co_return std::nullopt;
    if (!response->isSuccess()) {
        fail(localizeServerMessage(response->message, {"转账失败", "轉帳失敗", "Transfer failed"}));
        co_return std::nullopt;
    }
    co_await loadWallet();
    co_return response->data;
}

Task<bool> WalletNotifier::createWithdrawRequest(WithdrawRequest request, QString payPassword,
                                                 QString requestId)
{
    const auto response = co_await guarded<Json>(
        requestId, [=, this] { return service_.createWithdrawRequest(request, payPassword, requestId); });
    if (!response)
        co_return false;
    if (!response->isSuccess()) {
        fail(localizeServerMessage(response->message,
                                   {"提现申请失败", "提現申請失敗", "Failed to submit withdrawal request"}));
        co_return false;
    }
    co_await loadWallet();
    co_return true;
}

Task<bool> WalletNotifier::purchaseMembership(MembershipPlan plan, QString payPassword, QString requestId,
                                              QString acceptedAgreement)
{
    // After a restart the wallet is not known yet, and without its id no receipt can hold the debit back.
    if (!state_.wallet)
        co_await loadWallet(true);
    // If the load above failed, the id is still missing and prepareDebit() stops the purchase
    // before anything is sent.
    const auto response = co_await guarded<Json>(requestId, [=, this] {
        return membership_.purchase(plan, requestId, payPassword, acceptedAgreement);
    });
    if (!response)
        co_return false;
    if (!response->isSuccess()) {
        fail(membershipServerMessage(response->message));
        co_return false;
    }
    co_await loadWallet(true);
    co_return true;
}

Task<bool> WalletNotifier::setPayPassword(QString password, std::optional<QString> oldPassword)
{
    // Setting the password moves no money, so it takes the busy and lock checks but stores no
    // receipt.
    if (const auto refusal = operability()) {
        fail(*refusal);
        co_return false;
    }
    const BusyScope busy(busy_);
    const auto response = co_await service_.setPayPassword(password, oldPassword);
    if (!response.isSuccess()) {
        fail(localizeServerMessage(
            response.message, {"设置支付密码失败", "設定支付密碼失敗", "Failed to set payment password"}));
        co_return false;
    }
    co_await loadWallet();
    co_return true;
}

Task<bool> WalletNotifier::verifyPayPassword(QString password)
{
    // Neither operability() nor the busy flag is involved, so a check can run beside a write and
    // does not hold one up.
    const auto response = co_await service_.verifyPayPassword(password);
    // Success alone is not enough, as the answer must also carry true; missing data counts as a
    // wrong PIN.
    if (response.isSuccess() && response.data.value_or(false))
        co_return true;
    if (response.isSuccess()) {
        // The server answered, and the PIN is not the one: its message only says that the answer came.
        fail(pickText("支付密码验证失败，请重试", "支付密碼驗證失敗，請重試",
                      "PIN verification failed. Try again."));
    } else if (response.code == clientFailureCode) {
        // No verdict was reached here, so the text points to the connection and not to the PIN.
        fail(pickText("暂时无法验证，请检查网络后重试", "暫時無法驗證，請檢查網路後重試",
                      "Cannot verify PIN. Check your connection."));
    } else {
        fail(localizeServerMessage(response.message, {"支付密码验证失败，请重试", "支付密碼驗證失敗，請重試",
                                                      "PIN verification failed. Try again."}));
    }
    co_return false;
}

QStringList WalletNotifier::pendingDebits(qint64 walletId) const
{
    return DebitReceipt::pending(store_, walletId);
}

Task<bool> WalletNotifier::isDebitConfirmed(QString requestId)
{
    // No receipt is removed here, whatever the answer; that takes a call of dismissDebit().
    co_return co_await service_.isDebitConfirmed(requestId);
}

void WalletNotifier::dismissDebit(qint64 walletId, const QString& requestId)
{
    // The wallet id and the request id alone make up the key, so an object built here, without
    // begin(), removes what an earlier run stored. The wallet need not be the one that is loaded.
    DebitReceipt(store_, walletId, requestId).dismiss();
    emit pendingDebitsChanged(walletId);
}

} // namespace jorvex
