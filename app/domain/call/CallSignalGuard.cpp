/*
 * Remembers for two minutes which calls have ended or were accepted, and brings call frames into
 * one flat form. CallSignalGuard keeps its marks in memory, while the free functions keep theirs
 * in Preferences as a JSON object of call id to millisecond stamp, where a fresh guard can still
 * find them. CallRecords joins the two and asks memory first. An end outranks an acceptance:
 * recording the end removes the acceptance, and while the end is remembered no acceptance can be
 * stored or consumed.
 */
#include "domain/call/CallSignalGuard.h"

#include "core/async/Clock.h"
#include "core/utils/Preferences.h"

#include <QJsonDocument>

#include <algorithm>
#include <cmath>

namespace jorvex {
namespace {

// Applies to the marks in memory and to the stored records alike.
constexpr qint64 lifetimeMs = 120'000;
// The cap is applied on reading, so a store may hold 65 records after an insert until it is next
// read and written.
constexpr qsizetype mostRecords = 64;

QString normalized(const QString& callId)
{
    return callId.trimmed();
}

// Expired and surplus records are dropped here, so a change that is stored afterwards also cleans
// up the stored text.
QHash<QString, qint64> load(Preferences& preferences, const char* key, const QDateTime& now)
{
    return decodeCallRecords(preferences.string(key).value_or(QString()), now);
}

void store(Preferences& preferences, const char* key, const QHash<QString, qint64>& records)
{
    QJsonObject object;
    for (auto each = records.begin(); each != records.end(); ++each)
        object[each.key()] = each.value();
    preferences.setString(key, QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)));
}

} // namespace

bool CallSignalGuard::isTerminal(const QString& callId)
{
    const auto id = normalized(callId);
    if (id.isEmpty())
        return false;
    pruneExpired();
    return terminal_.contains(id);
}

void CallSignalGuard::markTerminal(const QString& callId)
{
    const auto id = normalized(callId);
    if (id.isEmpty())
        return;
    pruneExpired();
    // Marking a call again replaces its stamp and starts its two minutes anew.
    terminal_.insert(id, Clock::now());
}

// True admits the caller, who must call finishIncoming() when done. Until then a further frame
// with the same id gets false, and in-flight ids do not expire by themselves.
bool CallSignalGuard::beginIncoming(const QString& callId)
{
    const auto id = normalized(callId);
    if (id.isEmpty() || isTerminal(id) || incomingInFlight_.contains(id))
        return false;
    incomingInFlight_.insert(id);
    return true;
}

void CallSignalGuard::finishIncoming(const QString& callId)
{
    incomingInFlight_.remove(normalized(callId));
}

void CallSignalGuard::pruneExpired()
{
    const auto cutoff = Clock::now().addMSecs(-lifetimeMs);
    // An entry exactly 120 s old still counts, as it does in decodeCallRecords().
    terminal_.removeIf([&](const auto& entry) { return entry.value() < cutoff; });
}

bool CallRecords::isTerminal(qint64 callId)
{
    const auto id = QString::number(callId);
    if (guard_.isTerminal(id))
        return true;
    if (hasCallTerminalTombstone(preferences_, id, Clock::now())) {
        // Copied into memory so that the next question needs no reading of preferences. The copy
        // is stamped now, so its two minutes run from this lookup and not from the call's end.
        guard_.markTerminal(id);
        return true;
    }
    return false;
}

void CallRecords::recordTerminal(qint64 callId)
{
    const auto id = QString::number(callId);
    guard_.markTerminal(id);
    recordCallTerminalTombstone(preferences_, id, Clock::now());
}

bool CallRecords::consumeAccepted(qint64 callId)
{
    return consumeCallAcceptedProgress(preferences_, QString::number(callId), Clock::now());
}

QHash<QString, qint64> decodeCallRecords(const QString& text, const QDateTime& now)
{
    QHash<QString, qint64> records;
    if (text.trimmed().isEmpty())
        return records;
    const auto document = QJsonDocument::fromJson(text.toUtf8());
    if (!document.isObject())
        return records;
    const auto cutoff = now.toMSecsSinceEpoch() - lifetimeMs;
    const auto object = document.object();
    for (auto member = object.begin(); member != object.end(); ++member) {
        const auto value = member.value();
        // A stamp may be a number or digits in a text. Anything unreadable becomes 0 and then
        // falls out as expired.
        const auto stamp =
            value.isDouble() ? value.toInteger(0) : value.toVariant().toString().trimmed().toLongLong();
        // With now at 1,000,000 ms the cutoff is 880,000: a stamp of 880,000 stays and 879,999
        // goes.
        if (stamp >= cutoff)
            records.insert(member.key(), stamp);
    }
    if (records.size() > mostRecords) {
        QList<std::pair<qint64, QString>> newest;
        for (auto each = records.begin(); each != records.end(); ++each)
            newest.append({each.value(), each.key()});
        // The stamp comes first in each pair, so this sorts newest first, and equal stamps are
        // ordered by id. Of 70 records the last 6 are lost.
        std::ranges::sort(newest, std::greater{});
        records.clear();
        for (const auto& [stamp, id] : newest.first(mostRecords))
            records.insert(id, stamp);
    }
    return records;
}

void recordCallTerminalTombstone(Preferences& preferences, const QString& callId, const QDateTime& now)
{
    const auto id = normalized(callId);
    if (id.isEmpty())
        return;
    auto records = load(preferences, callTerminalTombstonesKey, now);
    records.insert(id, now.toMSecsSinceEpoch());
    store(preferences, callTerminalTombstonesKey, records);
    // Comes after the end is stored, so at no point are both records missing for a call that was
    // accepted and then ended.
    clearCallAcceptedProgress(preferences, id, now);
}

bool hasCallTerminalTombstone(Preferences& preferences, const QString& callId, const QDateTime& now)
{
    const auto id = normalized(callId);
    return !id.isEmpty() && load(preferences, callTerminalTombstonesKey, now).contains(id);
}

void recordCallAcceptedProgress(Preferences& preferences, const QString& callId, const QDateTime& now)
{
    const auto id = normalized(callId);
    if (id.isEmpty())
        return;
    // An acceptance reported after the end must not bring the call back, so it is dropped along
    // with any older one.
    if (hasCallTerminalTombstone(preferences, id, now)) {
        clearCallAcceptedProgress(preferences, id, now);
        return;
    }
    auto records = load(preferences, callAcceptedProgressKey, now);
    records.insert(id, now.toMSecsSinceEpoch());
    store(preferences, callAcceptedProgressKey, records);
}

void clearCallAcceptedProgress(Preferences& preferences, const QString& callId, const QDateTime& now)
{
    const auto id = normalized(callId);
    if (id.isEmpty())
        return;
    auto records = load(preferences, callAcceptedProgressKey, now);
    // Writes only when something was removed, which spares a write for the usual call without an
    // acceptance.
    if (records.remove(id))
        store(preferences, callAcceptedProgressKey, records);
}

bool consumeCallAcceptedProgress(Preferences& preferences, const QString& callId, const QDateTime& now)
{
    const auto id = normalized(callId);
    if (id.isEmpty())
        return false;
    if (hasCallTerminalTombstone(preferences, id, now)) {
        clearCallAcceptedProgress(preferences, id, now);
        return false;
    }
    auto records = load(preferences, callAcceptedProgressKey, now);
    // The record is taken out before true is returned, so one acceptance can be acted on only
    // once.
    if (!records.remove(id))
        return false;
    store(preferences, callAcceptedProgressKey, records);
    return true;
}

QJsonObject normalizeCallPushData(const QJsonObject& frame)
{
    auto outer = frame;
    QJsonObject inner;
    const auto data = frame["data"];
    if (data.isObject()) {
        inner = data.toObject();
    } else if (data.isString() && !data.toString().trimmed().isEmpty()) {
        const auto decoded = QJsonDocument::fromJson(data.toString().toUtf8());
        // Text that holds no JSON object leaves the frame as it came, with its "data" still in
        // place.
        if (!decoded.isObject())
            return outer;
        inner = decoded.object();
    } else {
        return outer;
    }
    // Without this the loop below would copy the wrapper back into the flat result.
    outer.remove("data");
    // Outer fields win over inner ones: a frame with type "a" and data of type "b" and call_id 7
    // gives type "a" and call_id 7.
    for (auto member = outer.begin(); member != outer.end(); ++member)
        inner[member.key()] = member.value();
    return inner;
}

std::optional<QString> callIdFromPushData(const QJsonObject& data)
{
    auto value = data["call_id"];
    // The second spelling is tried only when the first is absent or null; an empty "call_id" text
    // does not fall back to it.
    if (value.isUndefined() || value.isNull())
        value = data["callId"];
    if (value.isDouble()) {
        // A number that is no whole one within range names no call; it is not rounded into one that might.
        const auto id = parseCallId(value);
        return id ? std::optional(QString::number(*id)) : std::nullopt;
    }
    // Text is trimmed but not checked for digits here; parseCallId() does that when a numeric id
    // is needed.
    const auto text = value.toVariant().toString().trimmed();
    return text.isEmpty() ? std::nullopt : std::optional(text);
}

std::optional<qint64> parseCallId(const QJsonValue& value)
{
    if (value.isDouble()) {
        // 2^63 itself is out of range; every double below it converts exactly.
        constexpr double bound = 9223372036854775808.0;
        const auto number = value.toDouble();
        // 42.0 gives 42, while 42.5 fails the last test. The range is tested before the cast,
        // because casting a double outside the target's range is undefined in C++.
        if (number >= -bound && number < bound && number == std::trunc(number))
            return qint64(number);
        return std::nullopt;
    }
    if (!value.isString())
        return std::nullopt;
    bool ok = false;
    // The whole text must be a number in range: " 12 " gives 12, "12x" gives nothing.
    const auto id = value.toString().trimmed().toLongLong(&ok);
    return ok ? std::optional(id) : std::nullopt;
}

CallSignal decodeCallSignal(const QJsonObject& frame)
{
    auto data = normalizeCallPushData(frame);
    const auto id = callIdFromPushData(data);
    // An id that is no number leaves callId empty but keeps the type and the data. Braced
    // initialisers run in order, so data must stay last: it is moved from after the other fields
    // have read it.
    return {.type = data["type"].toString().trimmed(),
            .callId = id ? parseCallId(*id) : std::nullopt,
            .reason = data["reason"].toString().trimmed(),
            .data = std::move(data)};
}

} // namespace jorvex
