#include "tools/devserver/Routes.h"
#include "tools/devserver/model/Contacts.h"

namespace jorvex::devserver {
namespace {

Response settings(Request& request)
{
    auto document = request.backend.settings();
    const auto portal = document["custom_portal_url"].toString();
    if (portal.startsWith('/'))
        document["custom_portal_url"] = "https://" + QString::fromUtf8(request.header("host")) + portal;
    return document;
}

/// The first of the caller's languages that the pages are written in; Simplified Chinese otherwise.
enum class Language { zhCN, zhTW, en };

Language languageOf(const Request& request)
{
    for (const auto& part : request.header("accept-language").split(',')) {
        const auto tag = part.split(';').first().trimmed().toLower();
        if (tag == "zh-tw" || tag == "zh-hk" || tag == "zh-hant" || tag.startsWith("zh-hant-"))
            return Language::zhTW;
        if (tag.startsWith("zh"))
            return Language::zhCN;
        if (tag == "en" || tag.startsWith("en-"))
            return Language::en;
    }
    return Language::zhCN;
}

struct Page {
    const char* title;
    const char* content;
};

QJsonObject pageIn(const Request& request, const Page (&pages)[3])
{
    const auto& page = pages[int(languageOf(request))];
    return {{"title", QString::fromUtf8(page.title)}, {"content", QString::fromUtf8(page.content)}};
}

Response userAgreement(Request& request)
{
    static const Page pages[] = {
        {"用户协议", "## 开发服务\n\n"
                     "此服务运行在你自己的电脑上，用于试用和开发 Jorvex。\n\n"
                     "- 其中的账号和消息都是示例，重置后即会丢失。\n"
                     "- 请勿使用你在其他地方用过的密码。\n"},
        {"使用者協議", "## 開發服務\n\n"
                       "此服務執行在你自己的電腦上，用於試用和開發 Jorvex。\n\n"
                       "- 其中的帳號和訊息都是範例，重設後即會遺失。\n"
                       "- 請勿使用你在其他地方用過的密碼。\n"},
        {"User Agreement", "## A development service\n\n"
                           "This service runs on your own computer, for trying out and developing Jorvex.\n\n"
                           "- Its accounts and messages are examples, and are lost when it is reset.\n"
                           "- Do not use a password that you use anywhere else.\n"},
    };
    return pageIn(request, pages);
}

Response privacyPolicy(Request& request)
{
    static const Page pages[] = {
        {"隐私政策", "## 保存的内容\n\n"
                     "账号、消息和上传的文件都保存在开发服务器的数据文件夹中。\n\n"
                     "## 共享的内容\n\n"
                     "任何内容都不会离开这台电脑。短信验证码只会打印出来，不会发送。\n"},
        {"隱私政策", "## 保存的內容\n\n"
                     "帳號、訊息和上傳的檔案都保存在開發伺服器的資料夾中。\n\n"
                     "## 共享的內容\n\n"
                     "任何內容都不會離開這台電腦。簡訊驗證碼只會列印出來，不會傳送。\n"},
        {"Privacy Policy", "## What is kept\n\n"
                           "Accounts, messages and uploads stay in the development server's data folder.\n\n"
                           "## What is shared\n\n"
                           "Nothing leaves this computer. SMS codes are printed, not sent.\n"},
    };
    return pageIn(request, pages);
}

/// The web site that the settings offer as the portal.
Response site(Request& request)
{
    static const Page pages[] = {
        {"Jorvex 开发服务", "此网站由你电脑上的开发服务器提供。"},
        {"Jorvex 開發服務", "此網站由你電腦上的開發伺服器提供。"},
        {"Jorvex development service", "This site is served by the development server on your computer."},
    };
    const auto page = pageIn(request, pages);
    const auto html =
        QString("<!doctype html><html><head><meta charset=\"utf-8\"><title>%1</title></head>"
                "<body><h1>%1</h1><p>%2</p></body></html>")
            .arg(page["title"].toString().toHtmlEscaped(), page["content"].toString().toHtmlEscaped());
    return Response::raw(200, html.toUtf8(), "text/html");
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
    routes.getAtRoot("/site", site, Access::anyone);
    routes.post("/user-settings/sync-official-contacts", syncOfficialContacts);
}

} // namespace jorvex::devserver
