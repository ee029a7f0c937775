/*
 * One table ties each wire key to the way its value is read from a Chat and to the ChatUpdate
 * field that writes it. The key list, the reader and the update builder all work from that table,
 * so a switch added there reaches all three. The public ID is handled in two steps: typed text is
 * filtered first, and the result is checked before a save. The filter is looser than the check, so
 * "1room" can be typed but not saved.
 */
#include "features/profile/room/RoomEditRules.h"

#include "core/i18n/AppLanguage.h"

#include <QRegularExpression>

namespace jorvex {
namespace {

// `read` returns an optional so that a setting the chat does not carry stays distinct from one
// that is off. `write` points to a member and needs a ChatUpdate to be applied to.
struct Setting {
    const char* key;
    std::optional<bool> (*read)(const Chat&);
    std::optional<bool> ChatUpdate::* write;
};

const Setting settings[] = {
    {"join_approval", [](const Chat& chat) { return std::optional(chat.joinApproval); },
     &ChatUpdate::joinApproval},
    {"can_send_message", [](const Chat& chat) { return std::optional(chat.canSendMessage); },
     &ChatUpdate::canSendMessage},
    {"can_send_media", [](const Chat& chat) { return std::optional(chat.canSendMedia); },
     &ChatUpdate::canSendMedia},
    {"can_send_links", [](const Chat& chat) { return std::optional(chat.canSendLinks); },
     &ChatUpdate::canSendLinks},
    {"can_add_members", [](const Chat& chat) { return std::optional(chat.canAddMembers); },
     &ChatUpdate::canAddMembers},
    {"can_pin_messages", [](const Chat& chat) { return std::optional(chat.canPinMessages); },
     &ChatUpdate::canPinMessages},
    {"online_count_hidden", [](const Chat& chat) { return chat.onlineCountHidden; },
     &ChatUpdate::onlineCountHidden},
    {"member_connections_disabled", [](const Chat& chat) { return chat.memberConnectionsDisabled; },
     &ChatUpdate::memberConnectionsDisabled},
    {"member_protection", [](const Chat& chat) { return std::optional(chat.memberProtection); },
     &ChatUpdate::memberProtection},
};

// The result points into the static table, so it stays valid and must not be freed. Keys are
// matched exactly, and an unknown one gives null.
const Setting* settingOf(const QString& key)
{
    const auto found =
        std::ranges::find_if(settings, [&](const Setting& setting) { return key == setting.key; });
    return found == std::end(settings) ? nullptr : &*found;
}

} // namespace

// Filled during static initialization, after the table above it. Globals in other source files
// must not read it while they are being initialized, since the order between files is not fixed.
const QStringList roomSettingKeys = [] {
    QStringList keys;
    for (const auto& setting : settings)
        keys.append(setting.key);
    return keys;
}();

std::optional<bool> roomSetting(const Chat& chat, const QString& key)
{
    const auto* setting = settingOf(key);
    return setting ? setting->read(chat) : std::nullopt;
}

ChatUpdate roomSettingUpdate(const QString& key, bool value)
{
    ChatUpdate update;
    // An unknown key sets no field, so the update then asks for no change.
    if (const auto* setting = settingOf(key))
        update.*(setting->write) = value;
    return update;
}

QString publicIdInput(const QString& typed)
{
    QString kept;
    for (const auto character : typed) {
        // Only kept characters count towards the limit: "@my-room" gives "myroom", six of 32,
        // however many refused characters stood between.
        if (kept.size() == 32)
            break;
        if ((character >= u'a' && character <= u'z') || (character >= u'A' && character <= u'Z') ||
            (character >= u'0' && character <= u'9') || character == u'_')
            kept.append(character);
    }
    return kept;
}

QString publicIdProblem(const QString& text, const QString& saved)
{
    // The leading letter plus 4 to 31 more characters makes 5 to 32 in all: "ab_1" is refused and
    // "ab_12" passes.
    static const QRegularExpression pattern("^[A-Za-z][A-Za-z0-9_]{4,31}$");
    const auto trimmed = text.trimmed();
    // The saved ID is accepted before the pattern is tried, so a room whose ID does not fit it can
    // still save its other fields.
    if (trimmed.isEmpty() || trimmed == saved || pattern.match(trimmed).hasMatch())
        return {};
    return pickText("请以字母开头，输入 5–32 位字母、数字或下划线",
                    "請以字母開頭，輸入 5–32 位字母、數字或底線",
                    "Use 5–32 letters, digits or underscores, starting with a letter.");
}

} // namespace jorvex
