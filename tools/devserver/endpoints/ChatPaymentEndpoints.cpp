/*
 * Lets chat members send each other money as red packets or transfers, backed by wallets held in
 * the server's state. Sending debits the payer at once, stores a record and posts a card into the
 * chat. The money then waits in that record until someone claims a share of the packet, or the
 * receiver accepts or rejects the transfer, which books the matching credit. The status of a
 * record decides what may still be done with it, so it changes together with the booking. Amounts
 * are whole cents inside and become yuan only in the JSON.
 */
#include "tools/devserver/Messaging.h"
#include "tools/devserver/Routes.h"
#include "tools/devserver/model/Wallets.h"

#include <QJsonDocument>
#include <QRandomGenerator>

namespace jorvex::devserver {
namespace {

// The prefix names the keys: "sender" gives sender_id, sender_name and sender_avatar. If the
// account is not found, the id is kept, with an empty name and a null avatar, so old records can
// still be shown.
QJsonObject userFields(Backend& backend, const QString& userId, const QString& prefix)
{
    const auto* user = backend.accounts().findUser(userId);
    return {{prefix + "_id", userId},
            {prefix + "_name", user ? user->nickname : QString()},
            {prefix + "_avatar", user ? orNull(user->avatar) : QJsonValue()}};
}

QJsonObject redPacketJson(Backend& backend, const RedPacket& packet, const QString& viewerId)
{
    // The viewer affects only is_claimed and claimed_amount, which is null without a claim.
    // Everything else, the list of claims included, is the same for each viewer.
    const auto* claim = findIf(packet.claims, [&](const Claim& each) { return each.userId == viewerId; });
    auto json = userFields(backend, packet.senderId, "sender");
    json["id"] = packet.id;
    json["chat_id"] = packet.chatId;
    json["type"] = packet.type;
    json["total_amount"] = yuan(packet.total);
    json["total_count"] = packet.count;
    json["remaining_amount"] = yuan(packet.remaining());
    json["remaining_count"] = packet.count - packet.claims.size();
    json["message"] = packet.message;
    json["status"] = packet.status;
    json["is_claimed"] = claim != nullptr;
    json["claimed_amount"] = claim ? yuan(claim->amount) : QJsonValue();
    json["expired_at"] = wireTime(packet.expiresAt);
    json["created_at"] = wireTime(packet.createdAt);
    QJsonArray claims;
    for (const auto& each : packet.claims) {
        const auto* user = backend.accounts().findUser(each.userId);
        claims.append(QJsonObject{{"user_id", each.userId},
                                  {"nickname", user ? user->nickname : QString()},
                                  {"avatar", user ? orNull(user->avatar) : QJsonValue()},
                                  {"amount", yuan(each.amount)},
                                  {"claimed_at", wireTime(each.at)}});
    }
    json["claims"] = claims;
    return json;
}

QJsonObject transferJson(Backend& backend, const Transfer& transfer)
{
    return merged(merged(userFields(backend, transfer.senderId, "sender"),
                         userFields(backend, transfer.receiverId, "receiver")),
                  {{"id", transfer.id},
                   {"chat_id", transfer.chatId},
                   {"amount", yuan(transfer.amount)},
                   {"remark", orNull(transfer.remark)},
                   {"status", transfer.status},
                   {"expired_at", wireTime(transfer.expiresAt)},
                   {"created_at", wireTime(transfer.createdAt)}});
}

/// Splits a total into shares of at least one cent: equal ones, the odd cents to the first, or random ones.
QList<qint64> split(qint64 total, qint64 count, bool lucky)
{
    // Needs a count of at least 1 and a total no smaller than the count; sendRedPacket checks
    // both. Every share starts with its one cent, and only the rest is distributed, so no share
    // can end up empty.
    QList<qint64> shares(count, 1);
    auto left = total - count;
    if (!lucky) {
        // For 100 cents in 3 shares, 97 are left after the first cents: 32 more for each and 1 odd
        // cent, which gives 34, 33 and 33.
        for (qsizetype index = 0; index < count; ++index)
            shares[index] += left / count + (index < left % count ? 1 : 0);
        return shares;
    }
    for (qsizetype index = 0; index + 1 < count && left > 0; ++index) {
        // At most twice the mean of what is left, as a drawn packet usually is.
        const auto cap = std::min(left, 2 * left / (count - index));
        // The upper bound of bounded() is exclusive, hence the + 1. For 10 cents in 3 shares, 7
        // are left and the first cap is 14 / 3 = 4, so the first share draws 0 to 4 on top of its
        // cent.
        const auto extra = qint64(QRandomGenerator::global()->bounded(quint64(cap) + 1));
        shares[index] += extra;
        left -= extra;
    }
    // The last share takes whatever was not drawn, which makes the shares add up to the total
    // exactly. With a count of 1 the loop is skipped and this share is the whole total.
    shares[count - 1] += left;
    return shares;
}

/// Posts the card of what the requester just paid into the chat, and tells the requester's devices that the
/// balance moved.
void postPaidCard(Request& request, Chat& chat, int type, const QJsonObject& record)
{
    // The record travels as a JSON string inside the message text. It is a snapshot from the
    // moment of sending: later claims or a settlement do not alter it, and the current state comes
    // from the GET routes.
    postMessage(
        request.backend, chat,
        {.senderId = request.userId(),
         .type = type,
         .content = {{"text", QString::fromUtf8(QJsonDocument(record).toJson(QJsonDocument::Compact))}}});
    request.backend.push(request.userId(), "wallet_balance_changed");
}
Response sendRedPacket(Request& request)
{
    auto& chat = request.chat();
    request.member();
    // Membership is checked outside the wrapper, while everything that moves money or posts a card
    // lies inside it. New side effects belong inside as well.
    return onceByRequestId(request, [&] {
        auto& account = payer(request);
        const auto total = amountOf(request.json()["total_amount"]);
        const auto count = request.integer("total_count", 1);
        const auto type = request.text("type", "normal");
        require(type == "normal" || type == "lucky", {400, "红包类型无效"});
        require(count >= 1 && count <= 100, {400, "红包个数无效"});
        require(chat.kind != ChatKind::direct || count == 1, {400, "红包个数无效"});
        // Guarantees one cent per share: 5 cents for 6 people is refused, 6 cents for 6 people
        // passes.
        require(total >= count, {400, "单个红包金额不能少于0.01元"});
        require(request.text("message").size() <= 40, {400, "祝福语过长"});
        // The last check before anything is written; from here on the booking, the record and the
        // card follow one another without a way back.
        require(account.balance >= total, {422, "余额不足"});

        auto& all = request.backend.state<Wallets>();
        RedPacket packet{.id = newId(),
                         .senderId = request.userId(),
                         .chatId = chat.uuid,
                         .type = type,
                         .message = request.text("message"),
                         .total = total,
                         .count = count,
                         .shares = split(total, count, type == "lucky" && chat.kind != ChatKind::direct),
                         .createdAt = now(),
                         .expiresAt = now().addSecs(walletItemLifetimeSeconds)};
        // Booked as a negative amount under the packet's id, the same id that each claim's credit
        // carries, so the entries can be matched.
        all.book(request.userId(), "red_packet_send", -total, packet.message, packet.id);
        all.redPackets.insert(packet.id, packet);
        const auto json = redPacketJson(request.backend, packet, request.userId());
        postPaidCard(request, chat, messageType::redPacket, json);
        return json;
    });
}

RedPacket& packetOf(Request& request)
{
    auto& all = wallets(request);
    auto found = all.redPackets.find(request.param("id"));
    // An unknown id answers 404, a packet in a chat that the requester does not belong to 403.
    // Membership counts at the time of this request, not at the time of sending.
    require(found != all.redPackets.end(), {404, "红包不存在"});
    require(request.backend.chats().chat(found->chatId).findMember(request.userId()), {403, "没有权限"});
    return *found;
}

Response redPacket(Request& request)
{
    return redPacketJson(request.backend, packetOf(request), request.userId());
}

Response claimRedPacket(Request& request)
{
    auto& packet = packetOf(request);
    auto& chat = request.backend.chats().chat(packet.chatId);
    // In a group or channel the sender may draw from their own packet; in a direct chat the single
    // share is meant for the peer.
    require(chat.kind != ChatKind::direct || packet.senderId != request.userId(),
            {403, "不能领取自己发的红包"});
    const auto* earlier =
        findIf(packet.claims, [&](const Claim& claim) { return claim.userId == request.userId(); });
    // Tested before the status, so that someone who has already claimed is told so even when the
    // packet has since expired or run out.
    require(!earlier, {400, "已经领取过该红包"});
    require(packet.status != "expired", {400, "红包已过期"});
    require(packet.status == "active" && !packet.shares.isEmpty(), {400, "红包已被领完"});

    // Shares are handed out in the order split() made them, so in an equal packet the early
    // claimers get the odd cents. Taking a share and appending a claim belong together: shares
    // left plus claims made equal the count.
    const auto amount = packet.shares.takeFirst();
    packet.claims.append({request.userId(), amount, now()});
    if (packet.shares.isEmpty())
        packet.status = "finished";
    request.backend.state<Wallets>().book(request.userId(), "red_packet_receive", amount, packet.message,
                                          packet.id, packet.senderId);
    const auto name = nameInChat(request.backend, chat, request.userId());
    postSystemMessage(request.backend, chat, request.userId(), name + " 领取了红包");
    request.backend.push(packet.senderId, "red_packet_claimed", {{"red_packet_id", packet.id}});
    request.backend.push(request.userId(), "wallet_balance_changed");
    // Built after the claim is recorded, so the returned packet already counts it and shows
    // is_claimed as true.
    return QJsonObject{{"amount", yuan(amount)},
                       {"red_packet", redPacketJson(request.backend, packet, request.userId())}};
}

Response sendTransfer(Request& request)
{
    auto& chat = request.chat();
    request.member();
    return onceByRequestId(request, [&] {
        auto& account = payer(request);
        const auto amount = amountOf(request.json()["amount"]);
        const auto receiverId = request.requiredText("receiver_id");
        // The receiver named by the client must be the other person of this direct chat. Self
        // chats are refused, so sender and receiver always differ.
        require(chat.kind == ChatKind::direct && !chat.isSelf() &&
                    chat.peerOf(request.userId()) == receiverId,
                {403, "只能转账给聊天对象"});
        require(request.text("remark").size() <= 50, {400, "转账说明过长"});
        require(account.balance >= amount, {422, "余额不足"});

        auto& all = request.backend.state<Wallets>();
        Transfer transfer{.id = newId(),
                          .senderId = request.userId(),
                          .receiverId = receiverId,
                          .chatId = chat.uuid,
                          .amount = amount,
                          .remark = request.text("remark"),
                          .createdAt = now(),
                          .expiresAt = now().addSecs(walletItemLifetimeSeconds)};
        // Only the sender's side is booked here; the receiver's credit waits for settleTransfer.
        all.book(request.userId(), "transfer_out", -amount, transfer.remark, transfer.id, receiverId);
        all.transfers.insert(transfer.id, transfer);
        const auto json = transferJson(request.backend, transfer);
        postPaidCard(request, chat, messageType::transfer, json);
        return json;
    });
}

Transfer& transferOf(Request& request)
{
    auto& all = wallets(request);
    auto found = all.transfers.find(request.param("id"));
    require(found != all.transfers.end(), {404, "转账不存在"});
    // Both sides may look at the transfer; settleTransfer narrows this to the receiver.
    require(found->senderId == request.userId() || found->receiverId == request.userId(), {403, "没有权限"});
    return *found;
}

Response transfer(Request& request)
{
    return transferJson(request.backend, transferOf(request));
}

/// The receiver takes the money, or sends it back; either happens once.
Response settleTransfer(Request& request, bool accept)
{
    auto& transfer = transferOf(request);
    require(transfer.receiverId == request.userId(), {403, "只有收款人可以操作"});
    require(transfer.status != "expired", {400, "转账已过期"});
    // Leaving "pending" is what makes a second accept or reject fail, so the status must change in
    // the same call as the booking.
    require(transfer.status == "pending", {400, "转账已处理"});
    auto& all = request.backend.state<Wallets>();
    transfer.status = accept ? "accepted" : "rejected";
    // A transfer of 500 cents was booked as -500 for the sender. Accepting books +500 for the
    // receiver, rejecting +500 for the sender, so either way the entries add up to zero.
    if (accept)
        all.book(transfer.receiverId, "transfer_in", transfer.amount, transfer.remark, transfer.id,
                 transfer.senderId);
    else
        all.book(transfer.senderId, "refund", transfer.amount, {}, transfer.id, transfer.receiverId);
    auto& chat = request.backend.chats().chat(transfer.chatId);
    const auto name = nameInChat(request.backend, chat, request.userId());
    postSystemMessage(request.backend, chat, request.userId(), accept ? name + " 已收款" : QString("已拒收"));
    request.backend.push(transfer.senderId, accept ? "transfer_accepted" : "transfer_rejected",
                         {{"transfer_id", transfer.id}});
    // Goes to the one whose balance has just moved: the receiver on accept, the sender on a
    // refund.
    request.backend.push(accept ? transfer.receiverId : transfer.senderId, "wallet_balance_changed");
    return Response::envelope(0, accept ? "收款成功" : "已退还");
}

} // namespace

void addChatPaymentEndpoints(Routes& routes)
{
    routes.post("/wallet/v2/red-packet/send", sendRedPacket);
    routes.get("/wallet/red-packet/:id", redPacket);
    routes.post("/wallet/v2/red-packet/:id/claim", claimRedPacket);
    routes.post("/wallet/v2/transfer/send", sendTransfer);
    routes.get("/wallet/transfer/:id", transfer);
    // Accept and reject share one handler and differ only in the flag bound here.
    routes.post("/wallet/v2/transfer/:id/accept",
                [](Request& request) { return settleTransfer(request, true); });
    routes.post("/wallet/v2/transfer/:id/reject",
                [](Request& request) { return settleTransfer(request, false); });
}

} // namespace jorvex::devserver
