#include "support/rtc/MediaServerProcess.h"
#include "support/server/ServerTest.h"
#include "tools/devserver/MediaRooms.h"
#include "tools/devserver/model/Calls.h"

namespace jorvex {
namespace {

using devserver::MediaRooms;

class DevServerCalls : public ServerTest {
protected:
    DevServerCalls()
    {
        server.backend().state<MediaRooms>().configure(media.url(), media.tokenSecret(), media.roomKey());
        waitUntil([&] { return server.backend().state<MediaRooms>().available(); }, 10s);
    }

    qint64 call(const Actor& caller, const Actor& callee, const QString& type = "video")
    {
        const auto reply =
            caller.post("/call/create", {{"target_user_id", callee.id()}, {"call_type", type}});
        EXPECT_EQ(reply.code(), 0) << reply.message().toStdString();
        return reply.data()["call_id"].toInteger();
    }

    QStringList callRecords(const QString& username)
    {
        QStringList texts;
        for (const auto& chat : server.backend().chats().all) {
            if (!chat.findMember(server.userId(username)))
                continue;
            for (const auto& message : chat.messages) {
                if (message.type == devserver::messageType::call)
                    texts << message.text();
            }
        }
        return texts;
    }

    MediaServerProcess media;
    const Actor alice = server.as("alice");
    const Actor bob = server.as("bob");
    const Actor carol = server.as("carol");
};

TEST_F(DevServerCalls, ACallRingsIsAnsweredRenewedAndEndedWithItsRecordInTheChat)
{
    const auto created = alice.post("/call/create", {{"target_user_id", bob.id()}, {"call_type", "video"}});
    ASSERT_EQ(created.code(), 0) << created.message().toStdString();
    const auto setup = created.data().toObject();
    const auto id = setup["call_id"].toInteger();
    EXPECT_FALSE(setup["user_sig"].toString().isEmpty());
    EXPECT_FALSE(setup["private_map_key"].toString().isEmpty()) << "the pin is known before the room answers";
    EXPECT_EQ(setup["rtc_user_id"], alice.id());
    EXPECT_EQ(setup["remote_rtc_user_id"], bob.id());
    EXPECT_GE(QDateTime::currentDateTimeUtc().secsTo(
                  QDateTime::fromString(setup["expires_at"].toString(), Qt::ISODateWithMs)),
              299);

    const auto ringing = server.eventsFor("bob", "incoming_call");
    ASSERT_EQ(ringing.size(), 1);
    EXPECT_EQ(ringing[0]["call_id"].toInteger(), id);
    EXPECT_EQ(ringing[0]["channel_name"], setup["channel_name"]);
    EXPECT_EQ(ringing[0]["caller_id"], alice.id());
    EXPECT_EQ(ringing[0]["caller_name"], server.user("alice").nickname);
    EXPECT_EQ(ringing[0]["call_type"], "video");

    const auto accepted = bob.post("/call/accept", {{"call_id", id}});
    ASSERT_EQ(accepted.code(), 0);
    EXPECT_EQ(accepted.data()["rtc_user_id"], bob.id());
    EXPECT_EQ(accepted.data()["private_map_key"], setup["private_map_key"]);
    EXPECT_EQ(server.eventsFor("alice", "call_accepted").size(), 1);
    EXPECT_EQ(bob.post("/call/accept", {{"call_id", id}}).code(), 404) << "answered once";

    EXPECT_EQ(alice.post("/call/heartbeat", {{"call_id", id}}).code(), 0);
    const auto renewed = alice.get(
        QString("/call/token?call_id=%1&channel_name=%2").arg(id).arg(setup["channel_name"].toString()));
    EXPECT_EQ(renewed.code(), 0);
    EXPECT_FALSE(renewed.data()["user_sig"].toString().isEmpty());

    EXPECT_EQ(bob.post("/call/end", {{"call_id", id}, {"reason", "hangup"}}).code(), 0);
    const auto ended = server.eventsFor("alice", "call_ended");
    ASSERT_EQ(ended.size(), 1);
    EXPECT_EQ(ended[0]["reason"], "hangup");
    EXPECT_EQ(alice.post("/call/heartbeat", {{"call_id", id}}).code(), 404) << "the lease ends with the call";
    EXPECT_EQ(alice.post("/call/end", {{"call_id", id}}).code(), 404);
    const auto records = callRecords("alice");
    ASSERT_EQ(records.size(), 1);
    EXPECT_TRUE(QRegularExpression("^视频通话 通话时长 00:0[0-9]$").match(records[0]).hasMatch())
        << records[0].toStdString();
}

TEST_F(DevServerCalls, OnlyTheCallsOwnPartiesMayActOnIt)
{
    const auto id = call(alice, bob);
    const auto asCarol = {
        carol.post("/call/accept", {{"call_id", id}}),
        carol.post("/call/reject", {{"call_id", id}}),
        carol.post("/call/end", {{"call_id", id}}),
        carol.post("/call/heartbeat", {{"call_id", id}}),
        carol.get(QString("/call/token?call_id=%1").arg(id)),
        carol.remove(QString("/call/%1").arg(id)),
    };
    for (const auto& reply : asCarol)
        EXPECT_EQ(reply.code(), 403);
    EXPECT_EQ(alice.post("/call/accept", {{"call_id", id}}).code(), 403) << "a caller does not answer";
    EXPECT_EQ(bob.remove(QString("/call/%1").arg(id)).code(), 403) << "a callee declines, not cancels";
    EXPECT_EQ(bob.post("/call/heartbeat", {{"call_id", id + 1}}).code(), 404);
    EXPECT_EQ(bob.post("/call/heartbeat", {{"call_id", id}}).code(), 0) << "the call is untouched";
}

TEST_F(DevServerCalls, ABusyOrBlockingCalleeIsNotRungAndRefusalsReachTheCaller)
{
    const auto first = call(alice, bob);
    const auto busy = carol.post("/call/create", {{"target_user_id", alice.id()}, {"call_type", "voice"}});
    EXPECT_EQ(busy.code(), 486);
    EXPECT_EQ(busy.message(), "对方忙线中，请稍后再试");
    EXPECT_TRUE(server.eventsFor("alice", "incoming_call").isEmpty());
    EXPECT_EQ(alice.post("/call/create", {{"target_user_id", carol.id()}}).code(), 409)
        << "one call at a time";

    EXPECT_EQ(alice.remove(QString("/call/%1?reason=cancelled").arg(first)).code(), 0);
    ASSERT_EQ(server.eventsFor("bob", "call_cancelled").size(), 1);
    EXPECT_EQ(server.eventsFor("bob", "call_cancelled")[0]["call_id"].toInteger(), first);

    const auto second = call(alice, bob, "voice");
    EXPECT_EQ(bob.post("/call/reject", {{"call_id", second}, {"reason", "busy"}}).code(), 0);
    const auto rejected = server.eventsFor("alice", "call_rejected");
    ASSERT_EQ(rejected.size(), 1);
    EXPECT_EQ(rejected[0]["reason"], "busy");

    server.backend().state<devserver::Blocks>().byUser[bob.id()] << alice.id();
    EXPECT_EQ(alice.post("/call/create", {{"target_user_id", bob.id()}}).code(), 486);
    EXPECT_EQ(bob.get("/user/blocked/check?user_id=" + alice.id()).data()["is_blocked"], true);
    EXPECT_EQ(alice.get("/user/blocked/check?user_id=" + bob.id()).data()["is_blocked"], false);

    EXPECT_THAT(callRecords("alice"), ElementsAre("视频通话 已取消", "语音通话 对方忙"));
}

TEST_F(DevServerCalls, ACallEndsWhenAPartyMissesFiveHeartbeatsInARow)
{
    Clock::freeze();
    const auto id = call(alice, bob);
    const QJsonObject beat{{"call_id", id}};
    ASSERT_EQ(bob.post("/call/accept", beat).code(), 0);
    for (int round = 0; round < 3; ++round) {
        Clock::advance(15s);
        EXPECT_EQ(alice.post("/call/heartbeat", beat).code(), 0);
        EXPECT_EQ(bob.post("/call/heartbeat", beat).code(), 0);
    }
    // Bob's client goes quiet; Alice's goes on beating.
    for (int round = 0; round < 5; ++round) {
        Clock::advance(15s);
        EXPECT_EQ(alice.post("/call/heartbeat", beat).code(), 0) << "still held after " << round + 1;
    }
    EXPECT_TRUE(server.eventsFor("alice", "call_ended").isEmpty());
    Clock::advance(1s);
    EXPECT_EQ(alice.post("/call/heartbeat", beat).code(), 404);
    for (const auto* party : {"alice", "bob"}) {
        const auto ended = server.eventsFor(party, "call_ended");
        ASSERT_EQ(ended.size(), 1) << party;
        EXPECT_EQ(ended[0]["call_id"].toInteger(), id);
        EXPECT_EQ(ended[0]["reason"], "rtc_session_lease_lost");
    }
    const auto& ended = *server.backend().state<devserver::Calls>().find(id);
    EXPECT_EQ(ended.endReason, "rtc_session_lease_lost");
    EXPECT_EQ(server.backend().state<MediaRooms>().roomPin(ended.room()), "") << "its room is closed";
    EXPECT_THAT(callRecords("alice"), ElementsAre("视频通话 通话时长 02:01"));

    // Without any request, a caller who vanished while it rang loses the call all the same.
    const auto ringing = call(alice, bob, "voice");
    Clock::advance(76s);
    EXPECT_EVENTUALLY(server.eventsFor("bob", "call_ended").size(), 2);
    EXPECT_EQ(server.eventsFor("bob", "call_ended")[1]["call_id"].toInteger(), ringing);
    EXPECT_EQ(server.eventsFor("alice", "call_ended").size(), 2);
    Clock::reset();
}

TEST_F(DevServerCalls, ASessionThatEndsHangsUpTheCallItHoldsAndTheOtherSideHearsIt)
{
    // Each party calls from a desktop; their phones hold nothing of the call.
    const struct {
        const char* ended;
        bool answered;
        const char* peer;
        const char* heard;
        const char* reason;
    } cases[] = {
        {"alice", false, "bob", "call_cancelled", "cancelled"},
        {"alice", true, "bob", "call_ended", "hangup"},
        {"bob", true, "alice", "call_ended", "hangup"},
    };
    for (const auto& [ended, answered, peer, heard, reason] : cases) {
        SCOPED_TRACE(std::string(ended) + (answered ? " in the call" : " while it rings"));
        const QMap<QString, QString> desktops{{"alice", server.issueToken("alice", "alice-desktop")},
                                              {"bob", server.issueToken("bob", "bob-desktop")}};
        const auto created = callWithToken(server, desktops["alice"], "POST", "/call/create",
                                           {{"target_user_id", bob.id()}, {"call_type", "voice"}});
        ASSERT_EQ(created.code(), 0) << created.message().toStdString();
        const auto id = created.data()["call_id"].toInteger();
        if (answered)
            ASSERT_EQ(
                callWithToken(server, desktops["bob"], "POST", "/call/accept", {{"call_id", id}}).code(), 0);
        auto& call = *server.backend().state<devserver::Calls>().find(id);
        ASSERT_EQ(alice.post("/auth/logout").code(), 0);
        ASSERT_EQ(bob.post("/auth/logout").code(), 0);
        ASSERT_TRUE(call.isActive()) << "a session that does not hold the call ended it";

        const auto told = server.eventsFor(peer, heard).size();
        ASSERT_EQ(callWithToken(server, desktops[ended], "POST", "/auth/logout").code(), 0);
        EXPECT_FALSE(call.isActive());
        EXPECT_EQ(call.endReason, reason);
        const auto events = server.eventsFor(peer, heard);
        ASSERT_EQ(events.size(), told + 1);
        EXPECT_EQ(events.back()["call_id"].toInteger(), id);
        EXPECT_EQ(events.back()["reason"], reason);
        EXPECT_EQ(server.backend().state<MediaRooms>().roomPin(call.room()), "") << "its room is closed";
    }
}

TEST_F(DevServerCalls, WithoutAMediaServerCallsAreOffAndNoneIsCreated)
{
    media.kill();
    waitUntil([&] { return !server.backend().state<MediaRooms>().available(); }, 10s);
    EXPECT_EQ(alice.get("/rtc/config").data()["enabled"], false);
    const auto refused = alice.post("/call/create", {{"target_user_id", bob.id()}});
    EXPECT_EQ(refused.code(), 503);
    EXPECT_TRUE(server.eventsFor("bob", "incoming_call").isEmpty());
}

} // namespace
} // namespace jorvex
