#include "tools/devserver/Routes.h"
#include "tools/devserver/model/Contacts.h"

namespace jorvex::devserver {
namespace {

Response settings(Request& request)
{
    return request.backend.settings();
}

Response userAgreement(Request&)
{
    return QJsonObject{{"title", "User Agreement"},
                       {"content",
                        "## A development service\n\n"
                        "This service runs on your own computer, for trying out and developing Jorvex.\n\n"
                        "- Its accounts and messages are examples, and are lost when it is reset.\n"
                        "- Do not use a password that you use anywhere else.\n"}};
}

Response privacyPolicy(Request&)
{
    return QJsonObject{{"title", "Privacy Policy"},
                       {"content",
                        "## What is kept\n\n"
                        "Accounts, messages and uploads stay in the development server's data folder.\n\n"
                        "## What is shared\n\n"
                        "Nothing leaves this computer. SMS codes are printed, not sent.\n"}};
}

/// Gives the caller the official groups, channels and contacts that the settings give to new users.
Response syncOfficialContacts(Request& request)
{
    const auto settings = request.backend.settings();
    int added = 0;
    for (const auto& [enabled, ids] : {std::pair("new_user_join_group", "official_groups"),
                                       std::pair("new_user_join_channel", "official_channels")}) {
        for (const auto& id : settings[ids].toArray()) {
            auto* chat = request.backend.chats().find(id.toString());
            if (settings[enabled].toBool() && chat && !chat->findMember(request.userId())) {
                chat->addMember(request.userId());
                ++added;
            }
        }
    }
    for (const auto& id : settings["official_users"].toArray()) {
        const auto* user = request.backend.accounts().findUser(id.toString());
        if (settings["new_user_follow_official"].toBool() && user && user->uuid != request.userId())
            added += request.backend.state<Contacts>().befriend(request.userId(), user->uuid) ? 1 : 0;
    }
    return QJsonObject{{"added", added}};
}

} // namespace

void addAppEndpoints(Routes& routes)
{
    routes.get("/app/settings", settings, Access::anyone);
    routes.get("/app/user-agreement", userAgreement, Access::anyone);
    routes.get("/app/privacy-policy", privacyPolicy, Access::anyone);
    routes.post("/user-settings/sync-official-contacts", syncOfficialContacts);
}

} // namespace jorvex::devserver
