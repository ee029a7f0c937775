/*
 * Keeps a map of switch values by wire key and sends each flip as its own request. load() fills
 * the map from a chat, and write() changes it ahead of the server's answer, then keeps or reverts
 * the value. The map also decides which keys can be written at all.
 */
#include "features/profile/room/RoomSettings.h"

#include "core/i18n/AppLanguage.h"
#include "core/router/AppSnackBar.h"
#include "core/services/api/ChatService.h"
#include "domain/chat/list/ChatEntries.h"
#include "features/profile/room/RoomEditRules.h"

namespace jorvex {

RoomSettings::RoomSettings(std::function<QString()> chatId, std::function<bool()> busy, QObject* parent)
    : QObject(parent), chatId_(std::move(chatId)), busy_(std::move(busy))
{
}

void RoomSettings::load(const Chat& chat)
{
    // Emptied first, so that a key the new chat lacks does not survive from an earlier load.
    values_.clear();
    for (const auto& key : roomSettingKeys) {
        if (const auto value = roomSetting(chat, key))
            values_.insert(key, *value);
    }
    emit changed();
}

Task<> RoomSettings::write(QString key, bool value)
{
    // A flip during another write is dropped, not queued, and so is one for a key that the loaded
    // chat did not carry.
    if (saving_ || busy_() || !values_.contains(key))
        co_return;
    saving_ = true;
    values_.insert(key, value);
    emit changed();

    const auto response = co_await chatServiceProvider().updateChat(chatId_(), roomSettingUpdate(key, value));
    // Success alone is not enough. An optional without a value never equals a bool, so an answer
    // that lacks the key counts as unconfirmed too.
    const bool confirmed = response.isSuccess() && response.data && roomSetting(*response.data, key) == value;
    // Done after a failure as well, since a request without a usable answer may still have taken
    // effect.
    invalidateChatDetail(chatId_());
    if (key == "member_protection")
        invalidateChatMembers(chatId_());
    saving_ = false;
    if (!confirmed)
        values_.insert(key, !value);
    emit changed();
    if (!confirmed)
        AppSnackBar::error(pickText("未能确认设置，请重新打开群管理核对",
                                    "未能確認設定，請重新打開群管理核對",
                                    "Could not confirm settings. Reopen group management to check."));
}

} // namespace jorvex
