/*
 * Reads a chat's deleted ids and burn states from the preferences once, when constructed, and
 * answers from memory after that. Each change goes to memory and then straight to the preferences,
 * under keys that depend on the chat and the account. Marking a message deleted also drops its
 * burn state.
 */
#include "domain/chat/messages/timeline/ChatMarks.h"

#include "core/utils/Log.h"
#include "core/utils/Preferences.h"

namespace jorvex {
namespace {

constexpr auto lockedField = "burn_locked";
constexpr auto countdownField = "burn_countdown_seconds";
constexpr auto firstOwnerKey = "chat_marks_owner";

/// Two members of a chat may share a device, and what one has deleted or burned the other has yet to read.
/// The first account on the device has the plain keys; every other one adds its id.
QString accountSuffix(Preferences& preferences, const QString& userId)
{
    // With no owner stored, account a claims the plain key, say deleted_messages_c1, and b later
    // gets deleted_messages_c1.b. An empty id never claims it.
    if (!userId.isEmpty() && !preferences.contains(firstOwnerKey))
        preferences.setString(firstOwnerKey, userId);
    return preferences.string(firstOwnerKey) == userId ? QString() : '.' + userId;
}

} // namespace

ChatMarks::ChatMarks(Preferences& preferences, const QString& userId, const QString& chatId)
    : preferences_(preferences),
      deletedKey_("deleted_messages_" + chatId + accountSuffix(preferences, userId)),
      burnKey_("burn_state_" + chatId + accountSuffix(preferences, userId))
{
    const auto deleted = preferences_.strings(deletedKey_).value_or(QStringList());
    deletedIds_ = {deleted.begin(), deleted.end()};

    const auto burnStates = preferences_.string(burnKey_).value_or(QString());
    try {
        // Text that does not parse is logged and leaves no states; the next save then replaces or
        // removes it.
        if (!burnStates.isEmpty())
            burnStates_ = Json::parse(burnStates.toUtf8()).object();
    } catch (const JsonError& error) {
        logLine("MessageProvider") << "Load burn state failed:" << error.what();
    }
}

void ChatMarks::markDeleted(const QString& messageId)
{
    if (!isDeleted(messageId)) {
        deletedIds_.insert(messageId);
        // Appends to the list as stored now, not as read at construction, so ids added under this
        // key meanwhile survive.
        preferences_.setStrings(deletedKey_, preferences_.strings(deletedKey_).value_or(QStringList())
                                                 << messageId);
    }
    // take() gives undefined for a missing entry, so nothing is written unless a state was
    // dropped.
    if (!burnStates_.take(messageId).isUndefined())
        saveBurnStates();
}

void ChatMarks::applyBurnState(MessageItem& row) const
{
    const Json state = burnStates_.value(row.id);
    if (!row.burnAfterRead || !state.isObject())
        return;
    row.burnLocked = state[lockedField].isTrue();
    row.burnCountdownSeconds = int(state[countdownField].looseInteger().value_or(0));
}

void ChatMarks::recordBurnState(const MessageItem& row)
{
    // Only a positive countdown is stored as a number; zero or less becomes null.
    const auto countdown = row.burnCountdownSeconds > 0 ? QJsonValue(row.burnCountdownSeconds) : QJsonValue();
    burnStates_[row.id] = QJsonObject{{lockedField, row.burnLocked}, {countdownField, countdown}};
    saveBurnStates();
}

void ChatMarks::clearBurnStates()
{
    burnStates_ = {};
    saveBurnStates();
}

void ChatMarks::saveBurnStates()
{
    if (burnStates_.isEmpty())
        preferences_.remove(burnKey_);
    else
        preferences_.setString(burnKey_, QString::fromUtf8(toJsonBytes(burnStates_)));
}

} // namespace jorvex
