/*
 * Holds the state behind the detail sheets of a red packet and of a transfer. Each sheet starts
 * from the record passed in by the card, shows it at once, and then fetches a newer one that
 * shown() prefers from then on. Claiming, accepting and returning go through the wallet service,
 * with a busy flag set before the wait so that a second tap does nothing. Their outcome is kept in
 * flags beside the record, because the record on hand may still show the state before the action.
 */
#include "features/chat/wallet/WalletDetailSheets.h"

#include "core/i18n/AppLocalizations.h"
#include "core/utils/Log.h"
#include "domain/wallet/WalletService.h"

namespace jorvex {
namespace {

QVariantMap row(const QString& label, const QString& value)
{
    return {{"label", label}, {"value", value}};
}

QString countText(qint64 count)
{
    return QString::number(count) + localized("count_suffix");
}

} // namespace

void RedPacketDetailSheetState::start()
{
    // An argument that cannot be read as a record gives an empty one, so the sheet still opens.
    // setUp must come before fetchDetail, which takes the id from given_.
    setUp(recordOfJson<RedPacketInfo>(argument("record"), "Wallet").value_or(RedPacketInfo()),
          argument<bool>("outgoing"), argument("senderAvatar"), argument<bool>("isGroup"));
    fetchDetail();
}

void RedPacketDetailSheetState::setUp(const RedPacketInfo& record, bool outgoing, const QString& senderAvatar,
                                      bool group)
{
    // claimed_ is not taken from this record; it is set by a fetched packet or by a successful
    // claim.
    given_ = record;
    outgoing_ = outgoing;
    senderAvatar_ = senderAvatar;
    group_ = group;
    emit changed();
}

QString RedPacketDetailSheetState::avatar() const
{
    // The avatar passed by the chat wins over the one stored in the record.
    return !senderAvatar_.isEmpty() ? senderAvatar_ : given_.senderAvatar.value_or(QString());
}

QString RedPacketDetailSheetState::senderName() const
{
    return !given_.senderName.isEmpty() ? given_.senderName : localized("me");
}

QString RedPacketDetailSheetState::title() const
{
    if (outgoing_)
        return group_ ? pickText("我发出的群红包", "我發出的群紅包", "My Group Red Packet")
                      : pickText("我发出的红包", "我發出的紅包", "My Red Packet");
    const auto name = !given_.senderName.isEmpty() ? given_.senderName : localized("wallet_friend");
    return name + pickText("的红包", "的紅包", "'s red packet");
}

QString RedPacketDetailSheetState::shows() const
{
    if (claimed_)
        return "claimed";
    // The sender of a private packet skips the status and gets "sent", even when the packet has
    // expired. In a group the sender sees the same states as everyone else.
    if (!outgoing_ || group_) {
        switch (shown().status) {
        case RedPacketStatus::finished:
            return "finished";
        case RedPacketStatus::expired:
            return "expired";
        case RedPacketStatus::active:
            return "open";
        }
    }
    return "sent";
}

QString RedPacketDetailSheetState::shownAmount() const
{
    return claimed_ ? claimedAmount_.yuan() : given_.totalAmount.yuan();
}

QVariantList RedPacketDetailSheetState::rows() const
{
    const auto& packet = shown();
    QVariantList rows{row(pickText("红包金额", "紅包金額", "Amount"), packet.totalAmount.yuan()),
                      row(pickText("红包个数", "紅包個數", "Count"), countText(packet.totalCount))};
    // With one share a progress row would say nothing. With 5 shares and 2 remaining it starts
    // with "3/5".
    if (packet.totalCount > 1) {
        rows.append(
            row(localized("money_claimed"), QString::number(packet.totalCount - packet.remainingCount) + '/' +
                                                countText(packet.totalCount)));
        if (packet.type == RedPacketType::lucky)
            rows.append(row(pickText("类型", "類型", "Type"),
                            pickText("拼手气红包", "拼手氣紅包", "Lucky Red Packet")));
    }
    return rows;
}

Task<> RedPacketDetailSheetState::fetchDetail()
{
    const auto reply = co_await walletServiceProvider().getRedPacket(given_.id);
    // On failure the sheet goes on showing what it has. error_ is not touched, so a message set by
    // a refused claim survives the reload that follows it.
    if (!reply.isSuccess() || !reply.data)
        co_return;
    detail_ = *reply.data;
    // A share got in this sheet stays as its claim reply told it; the packet only brings its totals.
    if (!claimed_) {
        claimed_ = detail_->isClaimed;
        claimedAmount_ = detail_->claimedAmount.value_or(Money());
    }
    emit changed();
}

Task<> RedPacketDetailSheetState::claimRedPacket()
{
    // claiming_ stops a second request during the first, and claimed_ stops one after a success.
    if (claiming_ || claimed_)
        co_return;
    claiming_ = true;
    error_.clear();
    emit changed();

    const auto reply = co_await walletServiceProvider().claimRedPacket(given_.id);
    claiming_ = false;
    if (!reply.isSuccess() || !reply.hasData() || !reply.data.isObject()) {
        error_ = walletMessage(reply.message, {"领取失败", "領取失敗", "Failed to claim"});
        emit changed();
        // The refusal may mean that the packet is used up, expired or already claimed by this
        // user; the reload brings the sheet to the state that applies.
        co_return co_await fetchDetail();
    }
    // The failure is carried out of the handler in a flag, because C++ does not allow co_await
    // inside a catch block.
    bool readable = true;
    try {
        // The share is a number of yuan; a reply without one shows nothing got.
        claimedAmount_ = Money::fromJson(reply.data["amount"]);
    } catch (const JsonError& error) {
        logLine("RedPacket") << "Claim error:" << error.what();
        readable = false;
    }
    if (!readable) {
        error_ = pickText("领取失败，请重试", "領取失敗，請重試", "Failed to claim, please try again");
        emit changed();
        // Whatever the share was, the packet tells whether this user now has one.
        co_return co_await fetchDetail();
    }
    // Set after claimedAmount_, so that the signal finds the flag and the amount in agreement.
    claimed_ = true;
    emit changed();
    // The totals below now count this share too.
    co_await fetchDetail();
}

void TransferDetailSheetState::start()
{
    setUp(recordOfJson<TransferInfo>(argument("record"), "Wallet").value_or(TransferInfo()),
          argument<bool>("outgoing"));
    fetchDetail();
}

void TransferDetailSheetState::setUp(const TransferInfo& record, bool outgoing)
{
    given_ = record;
    outgoing_ = outgoing;
    // The two flags are split off from the record so that a successful accept or return shows at
    // once, while shown() may still say pending.
    accepted_ = record.status == TransferStatus::accepted;
    returned_ = record.status == TransferStatus::rejected;
    emit changed();
}

QString TransferDetailSheetState::direction() const
{
    const auto& transfer = shown();
    auto name = outgoing_ ? transfer.receiverName : transfer.senderName;
    if (name.isEmpty())
        name = localized("wallet_friend");
    return (outgoing_ ? pickText("转账给", "轉帳給", "Transfer to ")
                      : pickText("来自", "來自", "Transfer from ")) +
           name;
}

QString TransferDetailSheetState::status() const
{
    // The flags outrank the record's status. A pending transfer is "pending" for its sender as
    // well; showsActions() is what keeps the buttons from the sender.
    if (accepted_)
        return "accepted";
    if (returned_)
        return "returned";
    if (shown().status == TransferStatus::expired)
        return "expired";
    return actionable() ? "pending" : "waiting";
}

QString TransferDetailSheetState::statusText() const
{
    const auto state = status();
    if (state == "accepted")
        return localized("money_received");
    if (state == "returned")
        return localized("money_returned");
    if (state == "expired")
        return localized("money_expired");
    return pickText("待收款", "待收款", "Pending");
}

QString TransferDetailSheetState::shortId() const
{
    return shortTransferId(shown().id);
}

Task<> TransferDetailSheetState::fetchDetail()
{
    const auto reply = co_await walletServiceProvider().getTransfer(given_.id);
    if (!reply.isSuccess() || !reply.data)
        co_return;
    detail_ = *reply.data;
    // The server's record overrides both flags, so a transfer settled elsewhere loses its buttons
    // here.
    accepted_ = detail_->status == TransferStatus::accepted;
    returned_ = detail_->status == TransferStatus::rejected;
    emit changed();
}

Task<> TransferDetailSheetState::acceptTransfer()
{
    // busy_ is shared with rejectTransfer, so accepting and returning cannot run at the same time.
    if (busy_ || accepted_)
        co_return;
    busy_ = true;
    error_.clear();
    emit changed();

    const auto reply = co_await walletServiceProvider().acceptTransfer(given_.id);
    busy_ = false;
    if (!reply.isSuccess()) {
        error_ = walletMessage(reply.message, {"收款失败", "收款失敗", "Failed to accept transfer"});
        emit changed();
        // The transfer may have expired or been settled meanwhile, which the reload shows beneath
        // the error.
        co_return co_await fetchDetail();
    }
    accepted_ = true;
    emit changed();
}

Task<> TransferDetailSheetState::rejectTransfer()
{
    // Once either outcome is known there is nothing left to return. A refused request sets neither
    // flag, so the buttons remain for another try.
    if (busy_ || accepted_ || returned_)
        co_return;
    busy_ = true;
    error_.clear();
    emit changed();

    const auto reply = co_await walletServiceProvider().rejectTransfer(given_.id);
    busy_ = false;
    if (!reply.isSuccess())
        error_ = walletMessage(reply.message, {"退还失败", "退還失敗", "Failed to return transfer"});
    else
        returned_ = true;
    emit changed();
}

QString shortTransferId(const QString& id)
{
    constexpr qsizetype shown = 16;
    // An id of 16 characters is returned whole; one of 17 becomes its first 16 and the dots, 19 in
    // all.
    return id.size() > shown ? id.left(shown) + "..." : id;
}

} // namespace jorvex
