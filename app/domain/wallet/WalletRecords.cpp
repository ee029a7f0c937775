/*
 * Turns the wallet server's JSON into typed records and writes red packets and transfers back as
 * the text that chat messages carry. Small readers settle the lenient cases, such as switches,
 * avatars and missing times; elsewhere a value of the wrong type throws JsonError out of fromJson,
 * which recordOfJson catches and turns into nothing. Constant tables tie enum values to their wire
 * names, so reading and writing share one spelling, and an unlisted name falls back to a fixed
 * value instead of throwing. No state is kept between calls, but results can depend on the
 * interface language and the clock.
 */
#include "domain/wallet/WalletRecords.h"

#include "core/async/Clock.h"
#include "core/i18n/AppLanguage.h"
#include "core/i18n/AppLocalizations.h"
#include "core/network/ApiConfig.h"
#include "core/utils/Log.h"
#include "core/utils/OrderedJson.h"

#include <algorithm>
#include <cstdlib>

namespace jorvex {
namespace {

/// A switch that the server writes as "1", 1 or true.
bool isOn(const Json& value)
{
    // QJsonValue compares the type along with the value, so the text "1" and the number 1 each
    // need a test of their own. Anything else reads as off, the text "true" included.
    const auto& raw = value.value();
    return raw == QJsonValue("1") || raw == QJsonValue(1) || raw == QJsonValue(true);
}

// Tells a switch the server really set from one that is missing or unreadable, since isOn gives
// false for both. The number 0 is stated but not on; null or the text "yes" is neither.
bool isStated(const Json& value)
{
    const auto& raw = value.value();
    for (const QJsonValue& stated : {QJsonValue("0"), QJsonValue("1"), QJsonValue(0), QJsonValue(1),
                                     QJsonValue(false), QJsonValue(true)}) {
        if (raw == stated)
            return true;
    }
    return false;
}

// A value that is no text becomes an empty one here instead of throwing, so an odd tip cannot make
// the whole settings reply unreadable.
QString textIfText(const Json& value)
{
    return value.tryString().value_or(QString());
}

/// An avatar may come as any value; what names no picture is none.
std::optional<QString> avatarOf(const Json& value)
{
    const auto address = ApiConfig::getMediaUrl(value.text());
    return address.isEmpty() ? std::nullopt : std::optional(address);
}

// Null gives an invalid QDateTime, which stands for "no time" in the records. A value that is
// present but does not read as a time throws, so a garbled expiry is not mistaken for a missing
// one.
QDateTime optionalTime(const Json& value)
{
    if (value.isNull())
        return {};
    const auto time = value.time();
    if (!time.isValid())
        throw JsonError("a time that does not read");
    return time;
}

/// A record that does not say when it was made was made now.
QDateTime createdAtOf(const Json& value)
{
    return value.isNull() ? Clock::now() : optionalTime(value);
}

// An invalid time is written as null, which optionalTime reads back as an invalid time.
QJsonValue timeJson(const QDateTime& time)
{
    if (!time.isValid())
        return QJsonValue::Null;
    // Qt writes no text for a year beyond four digits, which the server's times may have; the reader takes
    // up to six, with a sign.
    if (const auto utc = time.toUTC(); utc.date().year() < 0 || utc.date().year() > 9999) {
        // The year is put together by hand as a sign and six digits: 12345 gives "+012345" and -5
        // gives "-000005". The range is tested on the UTC date because that is the date written
        // here; a local evening of 31 December 9999 can already lie in the year 10000 in UTC.
        const auto year = utc.date().year();
        return QString("%1%2").arg(year < 0 ? '-' : '+').arg(std::abs(year), 6, 10, QChar('0')) +
               utc.toString("-MM-ddTHH:mm:ss.zzzZ");
    }
    // A UTC time ends in Z. Any other is converted to local time, which Qt writes without an
    // offset.
    return time.timeSpec() == Qt::UTC ? time.toString(Qt::ISODateWithMs)
                                      : time.toLocalTime().toString(Qt::ISODateWithMs);
}

// Keeps the key in the written JSON with a null value when there is no text, rather than dropping
// it.
QJsonValue orNull(const std::optional<QString>& text)
{
    return text ? QJsonValue(*text) : QJsonValue::Null;
}

} // namespace

WalletInfo WalletInfo::fromJson(const Json& json)
{
    // Called for its check alone: a reply that is no object is refused before any member is read.
    json.object();
    return {json["id"].integer(), Money::fromJson(json["balance"]), json["has_pay_password"].boolean(),
            json["is_locked"].boolean()};
}

WalletSettings WalletSettings::fromJson(const Json& json)
{
    json.object();
    WalletSettings settings;
    settings.writesEnabled = isOn(json["writes_enabled"]);
    // Without a PIN switch of its own the reply follows the payment switch, so writesEnabled has
    // to be set first. With writes_enabled 1 and no pin_setup_enabled both are on; a
    // pin_setup_enabled of 0 turns off PIN changes only.
    settings.pinSetupEnabled =
        json.has("pin_setup_enabled") ? isOn(json["pin_setup_enabled"]) : settings.writesEnabled;
    // Separates "payments are off" from "the server did not say", which both leave writesEnabled
    // false. pauseTip gives nothing in the second case, while allowsPayments refuses in both.
    settings.permissionsKnown = isStated(json["writes_enabled"]);
    settings.readOnlyTip = textIfText(json["wallet_read_only_tip"]);
    settings.writesPausedTip = textIfText(json["wallet_writes_paused_tip"]);
    settings.pinPausedTip = textIfText(json["wallet_pin_paused_tip"]);
    settings.walletNotice = json["wallet_notice"].string();
    settings.rechargeNotice = json["recharge_notice"].string();
    return settings;
}

std::optional<QString> WalletSettings::pauseTip() const
{
    if (!permissionsKnown || (writesEnabled && pinSetupEnabled))
        return std::nullopt;
    // Both switches off picks the read-only tip, payments off alone the writes-paused tip, and PIN
    // changes off alone the PIN tip. A tip made of blanks is trimmed to nothing and counts as not
    // given.
    const auto& candidate = !writesEnabled ? (pinSetupEnabled ? writesPausedTip : readOnlyTip) : pinPausedTip;
    const auto tip = candidate.trimmed();
    return tip.isEmpty() ? std::nullopt : std::optional(tip);
}

namespace {

struct TypeEntry {
    TransactionType type;
    const char* wire;
    bool income;
    const char* zhCN;
    const char* zhTW;
    const char* en;
};

// The rows must stand in the order of the TransactionType enumerators, because entryOf uses the
// enum value as an index: refund is 6 and finds the seventh row. An enumerator added without its
// row at the same place shifts the later types onto wrong labels and lets the last one read past
// the end.
constexpr TypeEntry transactionTypes[] = {
    {TransactionType::recharge, "recharge", true, "充值", "充值", "Recharge"},
    {TransactionType::withdraw, "withdraw", false, "提现", "提現", "Withdraw"},
    {TransactionType::transferOut, "transfer_out", false, "转账-转出", "轉帳-轉出", "Transfer Out"},
    {TransactionType::transferIn, "transfer_in", true, "转账-转入", "轉帳-轉入", "Transfer In"},
    {TransactionType::redPacketSend, "red_packet_send", false, "发出红包", "發出紅包", "Sent Red Packet"},
    {TransactionType::redPacketReceive, "red_packet_receive", true, "收到红包", "收到紅包",
     "Received Red Packet"},
    {TransactionType::refund, "refund", true, "退款", "退款", "Refund"},
    {TransactionType::adminRecharge, "admin_recharge", true, "系统充值", "系統充值", "System Recharge"},
    {TransactionType::adminDeduct, "admin_deduct", false, "系统扣减", "系統扣減", "System Deduction"},
    {TransactionType::rechargeRejected, "recharge_rejected", false, "充值被拒绝", "充值被拒絕",
     "Recharge Rejected"},
    {TransactionType::membershipPurchase, "membership_purchase", false, "购买会员", "購買會員",
     "Membership purchase"},
    {TransactionType::unknown, "", false, "未知类型", "未知類型", "Unknown Type"},
};

const TypeEntry& entryOf(TransactionType type)
{
    return transactionTypes[int(type)];
}

} // namespace

TransactionType transactionTypeFromString(const QString& text)
{
    for (const auto& entry : transactionTypes) {
        // The row for unknown is kept out of the match, as it is the answer for texts without a
        // row and not a name the server sends. An unmatched text therefore reaches the log line
        // below.
        if (entry.type != TransactionType::unknown && text == QLatin1String(entry.wire))
            return entry.type;
    }
    logLine("Wallet") << "Unknown transaction type:" << text;
    return TransactionType::unknown;
}

// Ledger amounts carry no sign, so this flag tells money in from money out. A rejected recharge
// and an unknown type both count as not income.
bool isIncome(TransactionType type)
{
    return entryOf(type).income;
}

QString transactionTypeLabel(TransactionType type)
{
    const auto& entry = entryOf(type);
    return pickText(entry.zhCN, entry.zhTW, entry.en);
}

Transaction Transaction::fromJson(const Json& json)
{
    json.object();
    // The values fill the members in the order Transaction declares them, so the two must change
    // together. A type text without a row does not fail the entry; it reads as unknown.
    return {json["id"].integer(), transactionTypeFromString(json["type"].string()),
            Money::fromJson(json["amount"]), json["remark"].optString(), createdAtOf(json["created_at"])};
}

namespace {

/// How the wire names a value. In each table the first entry is also what a name it does not know reads as.
template <typename Value>
struct WireName {
    Value value;
    const char* name;
};

constexpr WireName<RedPacketType> redPacketTypes[] = {{RedPacketType::normal, "normal"},
                                                      {RedPacketType::lucky, "lucky"}};
// An unlisted status reads as active, so redPacketStatusText shows such a packet as one to claim
// unless it is already claimed.
constexpr WireName<RedPacketStatus> redPacketStatuses[] = {{RedPacketStatus::active, "active"},
                                                           {RedPacketStatus::finished, "finished"},
                                                           {RedPacketStatus::expired, "expired"}};
constexpr WireName<TransferStatus> transferStatuses[] = {{TransferStatus::pending, "pending"},
                                                         {TransferStatus::accepted, "accepted"},
                                                         {TransferStatus::rejected, "rejected"},
                                                         {TransferStatus::expired, "expired"}};

// Searches by the value member. A value without a row takes the first row's name, so a new
// enumerator needs a row or it is written under another one's name.
template <typename Value, std::size_t size>
QString nameIn(const WireName<Value> (&table)[size], Value value)
{
    const auto* found = std::ranges::find(table, value, &WireName<Value>::value);
    return QString::fromLatin1(found != std::end(table) ? found->name : table[0].name);
}

// The match is exact, including case: "lucky" gives lucky, while "Lucky" falls through to the
// first row and reads as normal. Unlike transactionTypeFromString, this logs nothing.
template <typename Value, std::size_t size>
Value valueIn(const WireName<Value> (&table)[size], const QString& name)
{
    for (const auto& entry : table) {
        if (name == QLatin1String(entry.name))
            return entry.value;
    }
    return table[0].value;
}

} // namespace

RedPacketType redPacketTypeFromString(const QString& text)
{
    return valueIn(redPacketTypes, text);
}

// WalletService::sendRedPacket uses this name as well, so the request and the chat message spell a
// type the same way.
QString redPacketTypeName(RedPacketType type)
{
    return nameIn(redPacketTypes, type);
}

QString redPacketStatusName(RedPacketStatus status)
{
    return nameIn(redPacketStatuses, status);
}

QString transferStatusName(TransferStatus status)
{
    return nameIn(transferStatuses, status);
}

QString defaultRedPacketGreeting()
{
    return pickText("恭喜发财，大吉大利", "恭喜發財，大吉大利", "Wishing you prosperity and good fortune");
}

RedPacketInfo RedPacketInfo::fromJson(const Json& json)
{
    json.object();
    RedPacketInfo info;
    info.id = json["id"].string();
    info.senderId = json["sender_id"].string();
    info.senderName = json["sender_name"].string();
    info.senderAvatar = avatarOf(json["sender_avatar"]);
    info.chatId = json["chat_id"].string();
    info.type = redPacketTypeFromString(json["type"].string());
    info.totalAmount = Money::fromJson(json["total_amount"]);
    info.totalCount = json["total_count"].integer(1);
    info.remainingAmount = Money::fromJson(json["remaining_amount"]);
    info.remainingCount = json["remaining_count"].integer(0);
    // The greeting is chosen when the record is read. toJson then writes it like one that was
    // sent, so it stays in that language even if the interface language changes later.
    info.message = json["message"].optString().value_or(defaultRedPacketGreeting());
    info.status = valueIn(redPacketStatuses, json["status"].string());
    info.isClaimed = json["is_claimed"].boolean();
    info.claimedAmount = Money::optFromJson(json["claimed_amount"]);
    info.expiredAt = optionalTime(json["expired_at"]);
    // When created_at is null the clock fills in, so two readings of the same text can differ in
    // this member and compare unequal.
    info.createdAt = createdAtOf(json["created_at"]);
    return info;
}

QString RedPacketInfo::toJson() const
{
    // QJsonObject would sort its keys. Here the order of the add calls is the order in the
    // message, so moving a call changes the content.
    OrderedJson json;
    json.add("id", id).add("sender_id", senderId).add("sender_name", senderName);
    json.add("sender_avatar", orNull(senderAvatar))
        .add("chat_id", chatId)
        .add("type", redPacketTypeName(type));
    json.addDecimal("total_amount", totalAmount.toDouble()).add("total_count", totalCount);
    json.addDecimal("remaining_amount", remainingAmount.toDouble()).add("remaining_count", remainingCount);
    // A status that fell back on reading is written as the fallback: an unlisted "frozen" comes in
    // and "active" goes out.
    json.add("message", message).add("status", redPacketStatusName(status)).add("is_claimed", isClaimed);
    if (claimedAmount)
        json.addDecimal("claimed_amount", claimedAmount->toDouble());
    else
        json.add("claimed_amount", QJsonValue::Null);
    json.add("expired_at", timeJson(expiredAt)).add("created_at", timeJson(createdAt));
    return QString::fromUtf8(json.toBytes());
}

TransferInfo TransferInfo::fromJson(const Json& json)
{
    json.object();
    TransferInfo info;
    info.id = json["id"].string();
    info.senderId = json["sender_id"].string();
    info.senderName = json["sender_name"].string();
    info.senderAvatar = avatarOf(json["sender_avatar"]);
    info.receiverId = json["receiver_id"].string();
    info.receiverName = json["receiver_name"].string();
    info.receiverAvatar = avatarOf(json["receiver_avatar"]);
    info.amount = Money::fromJson(json["amount"]);
    info.remark = json["remark"].optString();
    info.status = valueIn(transferStatuses, json["status"].string());
    info.expiredAt = optionalTime(json["expired_at"]);
    info.createdAt = createdAtOf(json["created_at"]);
    return info;
}

QString TransferInfo::toJson() const
{
    OrderedJson json;
    json.add("id", id).add("sender_id", senderId).add("sender_name", senderName);
    json.add("sender_avatar", orNull(senderAvatar)).add("receiver_id", receiverId);
    json.add("receiver_name", receiverName).add("receiver_avatar", orNull(receiverAvatar));
    // A missing remark is written as null, so the key is there either way.
    json.addDecimal("amount", amount.toDouble()).add("remark", orNull(remark));
    json.add("status", transferStatusName(status));
    json.add("expired_at", timeJson(expiredAt)).add("created_at", timeJson(createdAt));
    return QString::fromUtf8(json.toBytes());
}

template <class Record>
std::optional<Record> recordOfJson(const QString& text, const char* component)
{
    // Returns before the logging below, so ordinary text is turned down silently even when a
    // component is given. A blank before the brace is enough to be turned down.
    if (!text.startsWith('{'))
        return std::nullopt;
    try {
        const auto json = Json::tryParse(text.toUtf8());
        // Thrown into the handler below, so broken JSON and a record that does not fit share one
        // log line and one result. Exceptions other than JsonError pass through to the caller.
        if (!json)
            throw JsonError("not JSON");
        return Record::fromJson(*json);
    } catch (const JsonError& error) {
        if (component)
            logLine(component) << "Parse error:" << error.what();
        return std::nullopt;
    }
}

// The template's body is visible only in this source file, so each record type used elsewhere
// needs a line here, or the program does not link.
template std::optional<RedPacketInfo> recordOfJson(const QString&, const char*);
template std::optional<TransferInfo> recordOfJson(const QString&, const char*);

QString redPacketStatusText(const RedPacketInfo& info)
{
    // Tested before the status, so a packet the user has claimed still says so after it has
    // expired or run out.
    if (info.isClaimed)
        return localized("money_claimed");
    switch (info.status) {
    case RedPacketStatus::expired:
        return localized("money_expired");
    case RedPacketStatus::finished:
        return pickText("已领完", "已領完", "Fully claimed");
    case RedPacketStatus::active:
        break;
    }
    return pickText("领取红包", "領取紅包", "Claim red packet");
}

QString transferStatusText(const TransferInfo& info, bool isMe)
{
    // Only a rejected transfer reads the same on both sides; the other states depend on isMe.
    // Pending leaves the switch for the last return.
    switch (info.status) {
    case TransferStatus::accepted:
        return isMe ? pickText("已被收款", "已被收款", "Received by recipient") : localized("money_received");
    case TransferStatus::rejected:
        return localized("money_returned");
    case TransferStatus::expired:
        return isMe ? pickText("已过期退还", "已過期退還", "Expired and returned")
                    : localized("money_expired");
    case TransferStatus::pending:
        break;
    }
    return isMe ? pickText("待对方收款", "待對方收款", "Waiting for recipient")
                : pickText("请收款", "請收款", "Please accept");
}

} // namespace jorvex
