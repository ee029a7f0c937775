#include "tools/devserver/MediaRooms.h"
#include "support/rtc/MediaServerProcess.h"
#include "support/rtc/SignallingProbe.h"
#include "support/server/ServerTest.h"

namespace jorvex {
namespace {

using devserver::MediaRooms;

class DevServerMediaRooms : public ServerTest {
protected:
    DevServerMediaRooms()
    {
        rooms().configure(media.url(), media.tokenSecret(), media.roomKey());
        waitUntil([&] { return rooms().available(); }, 10s);
    }

    MediaRooms& rooms() { return server.backend().state<MediaRooms>(); }

    QString validToken() { return rooms().mintToken(QDateTime::currentDateTimeUtc().addSecs(300)); }

    bool openRoom(quint64 room)
    {
        std::optional<bool> opened;
        rooms().openRoom(room, [&](bool ok) { opened = ok; });
        waitUntil([&] { return opened.has_value(); }, 10s);
        return opened.value_or(false);
    }

    /// A participant of the room, attached and ready to join.
    std::unique_ptr<SignallingProbe> participant()
    {
        auto probe = std::make_unique<SignallingProbe>(media.url(), validToken());
        probe->createSession();
        probe->attach();
        return probe;
    }

    static QJsonObject join(SignallingProbe& probe, quint64 room, const QString& pin, const QString& display)
    {
        QJsonObject body{
            {"request", "join"}, {"ptype", "publisher"}, {"room", qint64(room)}, {"display", display}};
        if (!pin.isEmpty())
            body["pin"] = pin;
        return probe.message(body);
    }

    static QJsonObject pluginData(const QJsonObject& answer)
    {
        return answer["plugindata"]["data"].toObject();
    }

    static int errorCode(const QJsonObject& answer)
    {
        if (answer["janus"] == "error")
            return answer["error"]["code"].toInt();
        return pluginData(answer)["error_code"].toInt();
    }

    MediaServerProcess media;
};

TEST_F(DevServerMediaRooms, TheMediaServerTakesOnlyTokensThatAreSignedAndUnexpired)
{
    ASSERT_TRUE(rooms().available());
    const auto now = QDateTime::currentDateTimeUtc();
    auto forged = validToken();
    forged[forged.size() - 3] = forged[forged.size() - 3] == 'A' ? 'B' : 'A';
    MediaRooms stranger;
    stranger.configure({}, "another secret", {});
    const struct {
        QString token;
        bool accepted;
    } cases[] = {
        {validToken(), true}, {rooms().mintToken(now.addSecs(-5)), false},
        {forged, false},      {stranger.mintToken(now.addSecs(300)), false},
        {QString(), false},
    };
    for (const auto& [token, accepted] : cases) {
        SignallingProbe probe(media.url(), token);
        const auto answer = probe.createSession();
        EXPECT_EQ(answer["janus"] == "success", accepted) << token.toStdString();
        if (!accepted)
            EXPECT_EQ(errorCode(answer), 403) << token.toStdString();
    }
}

TEST_F(DevServerMediaRooms, ARoomLetsInOnlyThoseWhoHaveItsPinAndEndsWhenClosed)
{
    ASSERT_TRUE(openRoom(4101));
    EXPECT_TRUE(openRoom(4101)) << "an open room is left as it is";
    const auto pin = rooms().roomPin(4101);
    ASSERT_FALSE(pin.isEmpty());
    EXPECT_NE(rooms().roomPin(4101), rooms().roomPin(4102));

    const auto alice = participant();
    EXPECT_EQ(errorCode(join(*alice, 4101, "wrong", "alice")), 433);
    EXPECT_EQ(errorCode(join(*alice, 4101, "", "alice")), 429);
    EXPECT_EQ(pluginData(join(*alice, 4101, pin, "alice"))["videoroom"], "joined");

    // The room's secret never leaves the server, so a client cannot end or rule the room.
    const auto bob = participant();
    EXPECT_EQ(errorCode(bob->message({{"request", "destroy"}, {"room", 4101}, {"secret", pin}})), 433);

    // Her own answers carry the plug-in's key too: the room's end is the event that names it destroyed.
    rooms().closeRoom(4101);
    EXPECT_FALSE(alice->awaitEvent("videoroom", "destroyed").isEmpty());
    EXPECT_TRUE(rooms().roomPin(4101).isEmpty());
    EXPECT_EQ(errorCode(join(*bob, 4101, pin, "bob")), 426);
}

TEST_F(DevServerMediaRooms, RemovingAParticipantPutsOutOnlyThatUser)
{
    ASSERT_TRUE(openRoom(4201));
    const auto pin = rooms().roomPin(4201);
    const auto alice = participant();
    const auto bob = participant();
    ASSERT_EQ(pluginData(join(*alice, 4201, pin, "alice-id"))["videoroom"], "joined");
    ASSERT_EQ(pluginData(join(*bob, 4201, pin, "bob-id"))["videoroom"], "joined");

    rooms().removeParticipant(4201, "bob-id");
    const auto left = bob->awaitEvent("leaving");
    EXPECT_EQ(pluginData(left)["reason"], "kicked");
    EXPECT_FALSE(alice->awaitEvent("kicked").isEmpty());
    const auto listed = pluginData(alice->message({{"request", "listparticipants"}, {"room", 4201}}));
    ASSERT_EQ(listed["participants"].toArray().size(), 1);
    EXPECT_EQ(listed["participants"][0]["display"], "alice-id");
}

TEST_F(DevServerMediaRooms, TheClientConfigurationSaysWhereAndHowLong)
{
    rooms().setTokenLifetime(std::chrono::seconds(30));
    EXPECT_EQ(rooms().tokenLifetime(), std::chrono::minutes(5)) << "credentials live at least five minutes";

    const auto config = accepted(server.as("alice").get("/rtc/config"));
    EXPECT_EQ(config["enabled"], true);
    EXPECT_EQ(config["sdk_app_id"], "jorvex-media");
    EXPECT_EQ(config["media_server"], media.url().toString());
    const auto expiry = QDateTime::fromString(config["media_token_expires_at"].toString(), Qt::ISODate);
    EXPECT_GE(QDateTime::currentDateTimeUtc().secsTo(expiry), 295);
    SignallingProbe probe(media.url(), config["media_token"].toString());
    EXPECT_EQ(probe.createSession()["janus"], "success");

    media.kill();
    EXPECT_EVENTUALLY(rooms().available(), false);
    EXPECT_EQ(accepted(server.as("alice").get("/rtc/config"))["enabled"], false);
    rooms().openRoom(4301, [](bool ok) { EXPECT_FALSE(ok); });
}

TEST(DevServerWithoutMedia, CallsAreDisabled)
{
    MediaRooms rooms;
    EXPECT_FALSE(rooms.available());
    EXPECT_TRUE(rooms.clientConfig("alice").isEmpty());
    bool answered = false;
    rooms.openRoom(1, [&](bool ok) { answered = !ok; });
    EXPECT_TRUE(answered);
}

} // namespace
} // namespace jorvex
