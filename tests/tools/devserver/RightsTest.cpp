#include "support/server/ServerTest.h"

namespace jorvex {
namespace {

using devserver::merged;
using devserver::Response;

class DevServerRights : public ServerTest {
protected:
    /// A request without a token, or with the given headers.
    Response call(const QString& method, const QString& path, const QJsonObject& body = {},
                  const QMap<QByteArray, QByteArray>& headers = {})
    {
        return server.routes().answer(server.backend(), {.method = method,
                                                         .path = "/api/v1" + path,
                                                         .headers = headers,
                                                         .body = QJsonDocument(body).toJson()});
    }

    Response callWith(const QString& token, const QString& method, const QString& path)
    {
        return call(method, path, {}, {{"authorization", "Bearer " + token.toUtf8()}});
    }

    Response login(const QString& password, const QString& device = "pc")
    {
        return call("POST", "/auth/login",
                    {{"username", "alice"}, {"password", password}, {"device_id", device}});
    }

    const Actor alice = server.as("alice");
    const Actor bob = server.as("bob");
    const Actor carol = server.as("carol");
};

TEST_F(DevServerRights, ATokenExpiresIsRefreshedAndEndsWithItsSession)
{
    EXPECT_EQ(login("wrong").message(), "用户名或密码错误");
    const auto token = login(server.password()).data()["token"].toString();
    EXPECT_EQ(callWith(token, "GET", "/user/me").data()["username"].toString(), "alice");
    EXPECT_EQ(call("GET", "/user/me").status, 401);

    Clock::advance(8 * 24h);
    EXPECT_EQ(callWith(token, "GET", "/user/me").status, 401);
    const auto renewed = callWith(token, "POST", "/auth/refresh").data()["token"].toString();
    EXPECT_EQ(callWith(renewed, "POST", "/auth/logout").code(), 0);
    EXPECT_EQ(callWith(renewed, "POST", "/auth/refresh").status, 401);
}

TEST_F(DevServerRights, ANewDeviceNeedsTheCodeOnce)
{
    server.user("alice").deviceLock = true;
    const auto challenge = login(server.password());
    ASSERT_EQ(challenge.code(), 1001);
    const auto verify = [&](const QString& code) {
        return call("POST", "/auth/device-lock/verify",
                    {{"ticket", challenge.data()["verify_ticket"]}, {"code", code}})
            .code();
    };

    EXPECT_EQ(verify("000000"), 400);
    EXPECT_EQ(verify(server.lastSmsCode()), 0);
    EXPECT_EQ(verify(server.lastSmsCode()), 400);
    EXPECT_EQ(login(server.password()).code(), 0);
    EXPECT_EQ(login(server.password(), "another").code(), 1001);
}

TEST_F(DevServerRights, APasswordResetTakesItsOwnCodeAndSignsEveryDeviceOut)
{
    const auto token = server.issueToken("alice", "pc");
    const QJsonObject phone{{"phone", server.user("alice").phone}};
    const auto reset = [&] {
        return call("POST", "/auth/password/reset-by-code",
                    merged(phone, {{"code", server.lastSmsCode()}, {"new_password", "changed"}}));
    };

    alice.post("/user/account/send-delete-code");
    EXPECT_EQ(reset().message(), "验证码错误");
    call("POST", "/auth/password/send-reset-code", phone);
    EXPECT_EQ(reset().data()["username"].toString(), "alice");

    EXPECT_EQ(callWith(token, "GET", "/user/me").status, 401);
    EXPECT_EQ(server.eventsFor("alice", "force_logout").first()["device_ids"].toArray(), QJsonArray{"pc"});
    EXPECT_EQ(login("changed").code(), 0);
}

TEST_F(DevServerRights, OnlyTheDeviceThatShowedAQrCodeGetsItsToken)
{
    const auto created = call("POST", "/auth/qr-login/create", {{"device_id", "pc"}}).data();
    const auto ticket = created["ticket"].toString();
    const auto poll = [&](const QString& secret) {
        return call("GET", "/auth/qr-login/status/" + ticket, {}, {{"x-qr-secret", secret.toUtf8()}}).data();
    };
    const auto secret = created["secret"].toString();

    EXPECT_EQ(poll(secret)["status"].toString(), "pending");
    EXPECT_EQ(bob.post("/auth/qr-login/confirm/" + ticket).code(), 0);
    EXPECT_NE(carol.post("/auth/qr-login/confirm/" + ticket).code(), 0);
    EXPECT_TRUE(poll("guess")["token"].isUndefined());
    EXPECT_EQ(callWith(poll(secret)["token"].toString(), "GET", "/user/me").data()["uuid"].toString(),
              bob.id());
    Clock::advance(2min);
    EXPECT_EQ(poll(secret)["status"].toString(), "expired");
}

TEST_F(DevServerRights, RegistrationFollowsTheSettings)
{
    const QJsonObject form{
        {"username", "dave"}, {"password", "secret1"}, {"nickname", "D"}, {"device_id", "pc"}};
    const std::pair<QJsonObject, QString> refusals[] = {
        {{{"username", "ALICE"}}, "用户名已存在"},
        {{{"username", "da ve"}}, "用户名只能包含字母、数字和下划线"},
        {{{"nickname", " "}}, "昵称不能为空"},
        {{{"nickname", 5}}, "参数错误"},
        {{{"invite_code", "nope"}}, "邀请码无效"},
        {{{"phone", "13900000000"}, {"phone_code", ""}}, "验证码错误"},
    };
    for (const auto& [change, message] : refusals)
        EXPECT_EQ(call("POST", "/auth/register", merged(form, change)).message(), message);

    server.setSetting("require_phone_bind", true);
    EXPECT_EQ(call("POST", "/auth/register", form).code(), 0);
    const auto dave = server.as("dave");
    EXPECT_EQ(dave.get("/chat/list").message(), "请先绑定手机号");
    dave.post("/user/phone/send-bind-code", {{"phone", "13900000000"}});
    dave.post("/user/phone/bind", {{"phone", "13900000000"}, {"code", server.lastSmsCode()}});
    EXPECT_EQ(dave.get("/chat/list").code(), 0);
}

TEST_F(DevServerRights, ChatsCheckMembershipAndRank)
{
    const auto direct = "/chat/" + alice.chatWith("bob");
    const auto group = "/chat/" + alice.createGroup("Team", {"bob"});
    const struct {
        const Actor& actor;
        QString method, path;
        QJsonObject body;
        int code;
    } steps[] = {
        {carol, "GET", direct, {}, 403},
        {carol, "POST", direct + "/join", {}, 400},
        {carol, "POST", direct + "/clear-both", {}, 403},
        {carol, "GET", group + "/members", {}, 403},
        {bob, "PUT", group, {{"name", "Mine"}}, 403},
        {bob, "POST", group + "/mute", {{"user_id", alice.id()}}, 403},
        {bob, "DELETE", group, {}, 403},
        {alice, "POST", group + "/leave", {}, 400},
        {carol, "POST", group + "/join", {}, 403},
        {alice, "PUT", group, {{"is_public", true}, {"join_approval", true}}, 0},
        {carol, "POST", group + "/join", {}, 0},
        {carol, "GET", group + "/members", {}, 403},
        {alice, "POST", group + "/transfer-owner", {{"user_id", bob.id()}}, 0},
        {alice, "DELETE", group + "/members/" + bob.id(), {}, 403},
        {bob, "DELETE", group + "/members/" + alice.id(), {}, 0},
        {alice, "POST", group + "/pin", {}, 403},
        {bob, "DELETE", group, {}, 0},
        {bob, "GET", group, {}, 404},
    };
    for (const auto& [actor, method, path, body, code] : steps)
        EXPECT_EQ(actor.call(method, path, body).code(), code) << qPrintable(method + ' ' + path);
    EXPECT_THAT(server.eventsFor("alice", "removed_from_chat"), SizeIs(1));
    EXPECT_THAT(server.eventsFor("carol", "new_message"), IsEmpty());
}

TEST_F(DevServerRights, AChatShowsItselfToWhoIsNotInItOnlyWhenPublicAndAnInvitationKeepsItsPreview)
{
    const struct {
        QString chat;
        bool isPublic;
        int code;
    } chats[] = {
        {alice.createGroup("Design", {"bob"}), false, 403},
        {alice.createChannel("Notes", {"bob"}), false, 403},
        // Being public makes nothing of a private chat visible.
        {alice.chatWith("bob"), true, 403},
        {alice.createGroup("Open house", {"bob"}), true, 0},
        {alice.createChannel("Town news", {"bob"}), true, 0},
    };
    for (const auto& [chat, isPublic, code] : chats) {
        auto& record = server.chat(chat);
        record.isPublic = isPublic;
        record.description = "about " + record.name;
        const auto name = record.name.toStdString();
        EXPECT_EQ(bob.get("/chat/" + chat).code(), 0) << name;

        // By its uuid, and by the short counted id that anyone can walk.
        for (const auto& key : {chat, QString::number(record.id)}) {
            const auto seen = carol.get("/chat/" + key);
            EXPECT_EQ(seen.code(), code) << name;
            if (code == 0)
                continue;
            EXPECT_FALSE(seen.data().isObject()) << name;
            for (const auto& secret : {record.uuid, record.description})
                EXPECT_FALSE(seen.body.contains(secret.toUtf8())) << name;
        }

        if (record.kind == devserver::ChatKind::direct)
            continue;
        const auto link = bob.get("/chat/" + chat).data()["invite_link"].toString();
        const auto preview = carol.get("/chat/invite/" + link + "/preview").data();
        EXPECT_EQ(preview["name"].toString(), record.name) << name;
        EXPECT_FALSE(preview["joined"].toBool()) << name;
    }
}

TEST_F(DevServerRights, EachMemberHasAnOwnViewOfTheList)
{
    const auto chatId = alice.chatWith("bob");
    const auto rows = [](const Actor& actor) { return actor.get("/chat/list").data()["list"].toArray(); };
    const auto write = [&] {
        server.chat(chatId).append({.senderId = alice.id(), .content = {{"text", "hi"}}});
    };
    EXPECT_EQ(bob.chatWith("alice"), chatId);

    write();
    write();
    EXPECT_EQ(rows(bob).at(0)["unread_count"].toInt(), 2);
    EXPECT_EQ(rows(bob).at(0)["name"].toString(), "Alice");
    EXPECT_EQ(rows(alice).at(0)["unread_count"].toInt(), 0);

    bob.post("/chat/" + chatId + "/clear");
    bob.post("/chat/" + chatId + "/hide");
    EXPECT_TRUE(rows(bob).isEmpty());
    write();
    EXPECT_EQ(rows(bob).at(0)["unread_count"].toInt(), 1);
    EXPECT_THAT(server.textsSeenBy("bob"), SizeIs(1));
    EXPECT_THAT(server.textsSeenBy("alice"), SizeIs(3));
}

} // namespace
} // namespace jorvex
