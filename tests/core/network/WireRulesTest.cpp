#include "core/i18n/AppLanguage.h"
#include "core/network/ApiConfig.h"
#include "core/network/ApiPath.h"
#include "core/network/Envelope.h"
#include "core/network/RetryPolicy.h"
#include "core/network/ServerMessages.h"
#include "support/Testing.h"

namespace jorvex {
namespace {

const QString origin = "https://api.test:8443";

class WireRules : public Test {
protected:
    WireRules() { qputenv("JORVEX_API_ORIGIN", origin.toUtf8()); }
};

TEST_F(WireRules, MediaAddressesLandOnTheOriginOnlyWhenTheyNameTheService)
{
    const std::pair<QString, QString> moved[] = {
        {"uploads/a.png", "/uploads/a.png"},
        {" /uploads/a.png ", "/uploads/a.png"},
        {"C:\\x", "/C:/x"},
        {"HTTP://other/x", "/HTTP://other/x"},
        {"http://me@localhost:8080/uploads/x.jpg?v=2#top", "/uploads/x.jpg?v=2"},
        {"http://api.test/a%20b?sig=a%2Bb", "/a%20b?sig=a%2Bb"},
        {"http://192.168.1.5/uploads/a", "/uploads/a"},
        {"http://10.0.0.2/uploads/a", "/uploads/a"},
        {"http://172.20.1.1/uploads/a", "/uploads/a"},
    };
    for (const auto& [stored, path] : moved)
        EXPECT_EQ(ApiConfig::getMediaUrl(stored), origin + path);
    for (const QString kept :
         {"https://cdn.test/uploads/a", "http://172.32.1.1/uploads/a", "http://192.168.1.5/a", "http:///a"})
        EXPECT_EQ(ApiConfig::getMediaUrl(kept), kept);
    for (const auto* nothing : {"", "  ", "NULL", "Undefined"})
        EXPECT_EQ(ApiConfig::getMediaUrl(nothing), "");
    EXPECT_EQ(ApiConfig::getMediaUrl("//cdn.test/a"), "https://cdn.test/a");
}

TEST_F(WireRules, TheOriginIsSchemeHostAndPort)
{
    EXPECT_TRUE(ApiConfig::isOnOrigin(QUrl("https://API.test:8443/x")));
    for (const auto* other :
         {"https://api.test/x", "http://api.test:8443/x", "https://api.test:8443@evil.test/"})
        EXPECT_FALSE(ApiConfig::isOnOrigin(QUrl(other))) << other;
}

TEST_F(WireRules, AValueCannotReshapeAPathAndStaysOutOfTheLog)
{
    const auto path =
        (ApiPath("/chat") / QString("../a?b#c") / "members").with("q", "1+1&x=好").with("page", 2);
    EXPECT_EQ(path.url().toEncoded(),
              origin + "/api/v1/chat/..%2Fa%3Fb%23c/members?q=1%2B1%26x%3D%E5%A5%BD&page=2");
    EXPECT_EQ(path.forLog(), "/chat/*/members");
    for (const QString id : {"", ".", ".."})
        EXPECT_FALSE((ApiPath("chat") / id / QString("x")).isValid());
}

TEST_F(WireRules, OnlyA2xxEnvelopeCanBeASuccess)
{
    const struct {
        int status;
        QByteArray body;
        qint64 code;
        QString message;
    } cases[] = {
        {200, R"({"data":1})", 0, ""},
        {200, R"({"code":"0","message":" ok "})", 0, "ok"},
        {200, R"({"code":"401"})", 401, ""},
        {200, "[1]", -1, "Invalid response format."},
        {200, R"({"code":)", -1, "Invalid response format."},
        {200, R"({"code":5,"message":"NOT Authorized on db"})", 5,
         "Message service is temporarily unavailable. Please try again later."},
        {403, R"({"code":40301,"message":"no","data":1})", 40301, "no"},
        {500, R"({"code":0,"data":1})", 500, "Server error."},
        {302, "", 302, "Request failed."},
        {401, "x", 401, "Session expired. Please log in again."},
        {402, "x", 402, "Request failed."},
        {502, "x", 502, "Server is busy. Please try again later."},
    };
    for (const auto& [status, body, code, message] : cases) {
        const auto response = responseOf({.status = status, .body = body});
        EXPECT_THAT(std::pair(response.code, response.message), Pair(code, message)) << body.data();
        EXPECT_TRUE(status == 200 || !response.hasData());
    }
}

TEST_F(WireRules, OnlyWhatIsSafeToRepeatIsRetried)
{
    const HttpResult unsent{HttpFailure::connectionTimeout};
    const HttpResult lost{.failure = HttpFailure::receiveTimeout, .mayHaveArrived = true};
    const auto answered = [](int status) { return HttpResult{.status = status, .mayHaveArrived = true}; };
    const auto post = [](const char* path, const QJsonObject& body = {}) {
        return jsonRetryPolicy("POST", path, body, false);
    };
    const auto get = jsonRetryPolicy("GET", "/chat/list", {}, false);
    const std::tuple<RetryPolicy, HttpResult, bool> cases[] = {
        {get, lost, true},
        {get, {HttpFailure::badCertificate}, false},
        {get, {HttpFailure::cancelled}, false},
        {get, answered(408), false},
        {get, answered(503), false},
        {post("/chat/create"), unsent, true},
        {post("/chat/create"), lost, false},
        {post("/message/send", {{"msg_id", "m"}}), lost, true},
        {post("/auth/register"), unsent, true},
        {post("/auth/register", {{"phone_code", "1"}}), unsent, false},
        {post("/user/phone/bind"), unsent, false},
        {post("/message/voice/transcribe", {{"msg_id", "m"}}), unsent, false},
        {uploadRetryPolicy("/upload/video"), answered(408), true},
        {uploadRetryPolicy("/upload/video"), answered(503), false},
        {uploadRetryPolicy("/upload/video-chunk"), answered(503), true},
        {uploadRetryPolicy("/upload/desktop-chunk"), unsent, false},
    };
    for (int row = 0; const auto& [policy, result, retried] : cases) {
        EXPECT_EQ(shouldRetry(policy, result), retried) << "row " << row;
        ++row;
    }
}

TEST_F(WireRules, ServerMessagesAreTranslatedOrKeptOrGiveWayToTheFallback)
{
    const struct {
        QString message;
        FallbackTexts fallback;
        QStringList texts;
    } cases[] = {
        {" 用户名或密码错误 ",
         {},
         {"用户名或密码错误", "使用者名稱或密碼錯誤", "Incorrect username or password"}},
        {"参数错误：时间", {}, {"参数错误：时间", "參數錯誤：时间", "Invalid request parameters"}},
        {"抱歉，当前设备登录态已失效了",
         {},
         {"当前设备登录态已失效，请重新登录", "目前裝置登入狀態已失效，請重新登入",
          "This device session is no longer valid. Please sign in again."}},
        {"Quota", {"甲", "乙", "C"}, {"Quota", "Quota", "Quota"}},
        {"未知", {.zhTW = "乙"}, {"未知", "未知", "Request failed. Please try again."}},
        // An unknown reason is the server's own, which Chinese readers see as it came.
        {"未知", {.zhCN = "甲", .en = "C"}, {"未知", "未知", "C"}},
        // A reason that the interface says itself reaches a Traditional reader in its own words.
        {"创建群组失败",
         {"加入失败", "加入失敗", "Could not join"},
         {"创建群组失败", "建立群組失敗", "Could not join"}},
        {"文件不存在", {}, {"文件不存在", "檔案不存在", "Request failed. Please try again."}},
        {"群震动每分钟只能发送一次",
         {"群震动发送失败", "群震動傳送失敗", "Could not send group buzz"},
         {"群震动每分钟只能发送一次", "群震動每分鐘只能發送一次", "A group buzz can be sent once a minute"}},
        {"没有权限",
         {"置顶失败", "置頂失敗", "Failed to pin message"},
         {"没有权限", "沒有權限", "You do not have permission to do this"}},
        {"红包个数无效",
         {"发红包失败", "發紅包失敗", "Failed to send red packet"},
         {"红包个数无效", "紅包個數無效", "Invalid number of red packets"}},
        {"已超过撤回时限",
         {},
         {"已超过撤回时限", "已超過撤回時限", "The time to recall this message has passed"}},
        {"", {}, {"请求失败，请稍后重试", "請求失敗，請稍後重試", "Request failed. Please try again."}},
    };
    for (const auto& [message, fallback, texts] : cases) {
        for (const auto language : appLanguages) {
            setCurrentLanguage(language);
            EXPECT_EQ(localizeServerMessage(message, fallback), texts[int(language)]);
        }
    }
}

} // namespace
} // namespace jorvex
