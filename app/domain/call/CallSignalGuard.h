#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QSet>

#include <optional>

namespace jorvex {

class Preferences;

/// Remembers, for two minutes, which calls have ended, been declined, cancelled or answered elsewhere, and
/// which incoming calls are being handled right now, so that late and repeated call signals do nothing.
/// Ids are taken in any form and compared as trimmed text; a blank id is no id.
class CallSignalGuard {
public:
    bool isTerminal(const QString& callId);
    void markTerminal(const QString& callId);
    /// False for a terminal call, and for one whose handling has already begun.
    bool beginIncoming(const QString& callId);
    void finishIncoming(const QString& callId);

private:
    void pruneExpired();

    QHash<QString, QDateTime> terminal_;
    QSet<QString> incomingInFlight_;
};

/// The same terminal fact kept in the preferences, so that it survives a restart.
void recordCallTerminalTombstone(Preferences& preferences, const QString& callId, const QDateTime& now);
bool hasCallTerminalTombstone(Preferences& preferences, const QString& callId, const QDateTime& now);
/// A note that the other party accepted an outgoing call while the application was away.
void recordCallAcceptedProgress(Preferences& preferences, const QString& callId, const QDateTime& now);
void clearCallAcceptedProgress(Preferences& preferences, const QString& callId, const QDateTime& now);
/// Removes the note; true only when there was one and the call has not ended.
bool consumeCallAcceptedProgress(Preferences& preferences, const QString& callId, const QDateTime& now);

/// The calls that are over, as this client knows them: in memory for late signals, and in the preferences so
/// that a call that rings again after a restart stays over.
class CallRecords {
public:
    explicit CallRecords(Preferences& preferences) : preferences_(preferences) {}

    bool isTerminal(qint64 callId);
    void recordTerminal(qint64 callId);
    /// False for a terminal call, and for one whose handling has already begun.
    bool beginIncoming(qint64 callId) { return guard_.beginIncoming(QString::number(callId)); }
    void finishIncoming(qint64 callId) { guard_.finishIncoming(QString::number(callId)); }
    /// Whether the other party accepted this outgoing call while the application was away; the note goes.
    bool consumeAccepted(qint64 callId);

private:
    Preferences& preferences_;
    CallSignalGuard guard_;
};

inline constexpr auto callTerminalTombstonesKey = "call_terminal_tombstones_v1";
inline constexpr auto callAcceptedProgressKey = "call_accepted_progress_v1";

/// A stored map of call ids to epoch milliseconds: the ones younger than two minutes, at most the 64 newest.
QHash<QString, qint64> decodeCallRecords(const QString& text, const QDateTime& now);

/// The frame with its "data" object (or JSON text) merged in; the frame's own members win.
QJsonObject normalizeCallPushData(const QJsonObject& frame);
/// "call_id", else "callId", of a frame whose data is merged in, as trimmed text; none when blank.
std::optional<QString> callIdFromPushData(const QJsonObject& data);
/// A call id given as an integer or as decimal text.
std::optional<qint64> parseCallId(const QJsonValue& value);

/// A call event as it came over the socket, read once.
struct CallSignal {
    QString type;
    /// None when the event names no call, or not by a whole number.
    std::optional<qint64> callId;
    QString reason;
    /// The frame with its data merged in.
    QJsonObject data;

    /// Whether the event is about the current call; never when there is none.
    bool isAbout(std::optional<qint64> currentCallId) const
    {
        return currentCallId && callId == currentCallId;
    }
};
CallSignal decodeCallSignal(const QJsonObject& frame);

} // namespace jorvex
