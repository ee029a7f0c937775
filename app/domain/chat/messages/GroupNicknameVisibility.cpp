/*
 * Holds one stored choice per user and chat, visible unless the preferences say otherwise.
 * change() writes and commits the new value before it updates the one in memory.
 */
#include "domain/chat/messages/GroupNicknameVisibility.h"

#include "core/utils/Preferences.h"

namespace jorvex {

const Family<GroupNicknameVisibility> groupNicknameVisibility{
    0s, [](const QString& chatId) {
        return std::make_unique<GroupNicknameVisibility>(preferencesProvider(), appContainer().accountId(),
                                                         chatId);
    }};

GroupNicknameVisibility::GroupNicknameVisibility(Preferences& preferences, const QString& userId,
                                                 const QString& chatId)
    : preferences_(preferences)
{
    // Without a user or a chat the key stays empty: the nicknames are shown and change() returns
    // false.
    if (userId.isEmpty() || chatId.isEmpty())
        return;
    storageKey_ = "group.nicknames." + userId + '.' + chatId;
    isVisible_ = preferences_.boolean(storageKey_).value_or(true);
}

bool GroupNicknameVisibility::change(bool visible)
{
    if (storageKey_.isEmpty())
        return false;
    preferences_.setBoolean(storageKey_, visible);
    if (!preferences_.commit()) {
        // Puts the former value back, so that a later commit does not store the refused one.
        preferences_.setBoolean(storageKey_, isVisible_);
        return false;
    }
    // Storing the value that already holds succeeds but emits nothing.
    if (std::exchange(isVisible_, visible) != visible)
        emit changed();
    return true;
}

} // namespace jorvex
