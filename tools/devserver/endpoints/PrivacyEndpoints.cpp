/*
 * Reads and changes a user's privacy choices. read returns the stored ones; update works on a
 * copy, turns each visibility word into one of three fixed words through visibilityOf, and stores
 * the copy only once the whole request has passed. The device lock is kept on the User and not
 * among the choices, but both travel in one JSON object.
 */
#include "tools/devserver/Routes.h"
#include "tools/devserver/model/Privacy.h"

namespace jorvex::devserver {
namespace {

/// "everyone", "contacts" or "nobody" for any of the words a client may send; empty for others.
QString visibilityOf(const QString& word)
{
    static const QMap<QString, QString> words{
        {"everyone", "everyone"}, {"所有人", "everyone"}, {"contacts", "contacts"}, {"联系人", "contacts"},
        {"聯絡人", "contacts"},   {"nobody", "nobody"},   {"无", "nobody"},         {"無", "nobody"},
    };
    // Blanks around the word do not matter, but case does: "Everyone" is not found and gives an
    // empty string.
    return words.value(word.trimmed());
}

// The last two fields are fixed and do not depend on the user.
QJsonObject choicesJson(const PrivacyChoices& choices, const User& user)
{
    return {{"last_seen_visibility", choices.lastSeenVisibility},
            {"phone_visibility", choices.phoneVisibility},
            {"group_invite_permission", choices.groupInvitePermission},
            {"allow_phone_search", choices.allowPhoneSearch},
            {"allow_short_id_search", choices.allowShortIdSearch},
            {"device_lock_enabled", user.deviceLock},
            {"two_step_enabled", false},
            {"auto_delete_account", "6_months"}};
}

Response read(Request& request)
{
    return choicesJson(request.backend.state<Privacy>().of(request.userId()), request.user());
}

/// Takes the keys that the request has, each checked before anything changes.
Response update(Request& request)
{
    // A copy, so that a refusal halfway leaves the stored choices untouched: a bad third word does
    // not let the first two through.
    auto choices = request.backend.state<Privacy>().of(request.userId());
    auto& user = request.user();
    auto deviceLock = user.deviceLock;
    const std::pair<const char*, QString PrivacyChoices::*> visibilities[] = {
        {"last_seen_visibility", &PrivacyChoices::lastSeenVisibility},
        {"phone_visibility", &PrivacyChoices::phoneVisibility},
        {"group_invite_permission", &PrivacyChoices::groupInvitePermission},
    };
    for (const auto& [key, field] : visibilities) {
        // An absent key keeps its present value.
        if (!request.has(key))
            continue;
        const auto value = visibilityOf(request.text(key));
        require(!value.isEmpty(), {400, "无效的隐私设置"});
        choices.*field = value;
    }
    const std::pair<const char*, bool PrivacyChoices::*> switches[] = {
        {"allow_phone_search", &PrivacyChoices::allowPhoneSearch},
        {"allow_short_id_search", &PrivacyChoices::allowShortIdSearch},
    };
    for (const auto& [key, field] : switches) {
        if (request.has(key))
            choices.*field = request.flag(key);
    }
    if (request.has("device_lock_enabled"))
        deviceLock = request.flag("device_lock_enabled");

    // No check follows from here on, so the choices and the device lock change together.
    request.backend.state<Privacy>().choices[request.userId()] = choices;
    user.deviceLock = deviceLock;
    return choicesJson(choices, user);
}

} // namespace

void addPrivacyEndpoints(Routes& routes)
{
    routes.get("/user/privacy", read);
    routes.put("/user/privacy", update);
}

} // namespace jorvex::devserver
