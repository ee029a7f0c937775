#include "Injection.h"
#include "core/router/AppSnackBar.h"
#include "core/services/rtc/RtcEngine.h"
#include "support/journey/Journey.h"
#include "support/rtc/AnsweringRoom.h"
#include "tools/devserver/MediaRooms.h"
#include "tools/devserver/model/Meetings.h"

namespace jorvex {
namespace {

constexpr int triesUnderFaults = 2;

/// Alice runs meetings on her meeting page in the real window while the server delays, fails with 502,
/// answers twice, drops its answers after committing, lets tokens lapse and cuts the event socket. Bob and
/// carol act on the server. Every join and host action is applied once, the page shows what the server
/// holds, and the media is let go whenever the meeting ends for her; carol, signing in during a meeting,
/// gets none of it.
class MeetingFaultRun : public Journey, protected FaultSeed {
protected:
    MeetingFaultRun()
    {
        // Rooms made nowhere: a scripted room stands in for the media server that the grant names.
        server.backend().state<devserver::MediaRooms>().configure(QUrl("ws://127.0.0.1:9"), "secret", "key");
        RtcEngine::setBackendFactory([this](const QUrl&) -> std::unique_ptr<RoomBackend> {
            auto room = std::make_unique<AnsweringRoom>(logs.emplace_back(std::make_shared<QStringList>()));
            rooms.push_back(room.get());
            return room;
        });
        group = server.as("alice").createGroup("Hikers", {"bob", "carol"});
    }
    ~MeetingFaultRun() override { RtcEngine::setBackendFactory({}); }

    devserver::Meeting& meeting() { return server.backend().state<devserver::Meetings>().all.back(); }
    QString statusOf(const QString& username)
    {
        const auto* seat = meeting().seat(server.userId(username));
        return seat ? seat->status : QString();
    }
    bool engineRuns() { return RtcEngine::ownership().owner() != nullptr; }
    /// What the engines asked of their rooms, the one that runs included.
    QStringList roomCalls()
    {
        QStringList calls;
        for (const auto& log : logs)
            calls += *log;
        if (engineRuns())
            calls += rooms.back()->calls;
        return calls;
    }
    qsizetype eventsAbout(const QString& username, const QString& type, const QString& subject)
    {
        return std::ranges::count_if(server.eventsFor(username, type), [&](const QJsonObject& event) {
            return event["meeting_id"].toString() == meeting().id &&
                   (event["user_id"].toString() == server.userId(subject) ||
                    event["target_user_id"].toString() == server.userId(subject));
        });
    }

    void breakSomething(const char* own)
    {
        const std::array targets{own, own, "*"};
        inject(server, random, targets[random() % targets.size()], random() % 10);
    }

    /// Does what the user does until it is done: after a failure, which the message bar must show, again,
    /// and after a while with the faults gone.
    void untilDone(const char* target, const std::function<void()>& act, const std::function<bool()>& done)
    {
        for (int attempt = 0; attempt < triesUnderFaults + 3 && !done(); ++attempt) {
            if (attempt < triesUnderFaults)
                breakSomething(target);
            else
                server.faults().clear();
            appSnackBarProvider().hide();
            act();
            whileTimeFlies([&] { return done() || !appSnackBarProvider().text().isEmpty(); }, 100ms, 60s);
            // A success also says so: give the server's side a moment to be seen.
            whileTimeFlies(done, 100ms, 2s);
            EXPECT_TRUE(done() || !appSnackBarProvider().text().isEmpty()) << target << " failed unseen";
        }
        server.faults().clear();
        EXPECT_TRUE(done()) << target;
    }

    void openMeeting()
    {
        openChat("Hikers");
        click("meetingBanner > Join");
        item("meetingPage");
    }

    void join()
    {
        untilDone(
            "POST /meeting/join", [&] { click("meetingJoin"); },
            [&] { return statusOf("alice") == "joined" && engineRuns() && shows("meetingLeave"); });
        EXPECT_EVENTUALLY(textOf("meetingChipRtc"), "RTC：Connected");
        EXPECT_EQ(eventsAbout("bob", "meeting_member_joined", "alice"), 1) << "each join is told once";
    }

    std::vector<AnsweringRoom*> rooms;
    std::deque<std::shared_ptr<QStringList>> logs;
    const Actor bob = server.as("bob");
    QString group;
};

TEST_F(MeetingFaultRun, EachJoinAndHostActionIsAppliedOnceAndTheMediaGoesWithTheMeeting)
{
    SCOPED_TRACE("JORVEX_FAULT_SEED=" + std::to_string(seed));
    devserver::startMeeting(server.backend(), group, server.userId("alice"),
                            {.title = "Summit", .approvalRequired = true});
    signIn("alice");
    openMeeting();
    ASSERT_NO_FATAL_FAILURE(join());

    // Bob asks to come in, and alice lets him: once, however the answers went. His request is announced
    // once, so while her answer has not reached the server she is asked again.
    bob.post("/meeting/join", {{"meeting_id", meeting().id}});
    server.faults().failWith("POST /meeting/join-request/review", 502);
    untilDone(
        "POST /meeting/join-request/review", [&] { click("Approve"); },
        [&] { return statusOf("bob") == "joined"; });
    EXPECT_TRUE(meeting().requests.isEmpty());
    EXPECT_EQ(eventsAbout("alice", "meeting_member_joined", "bob"), 1);
    EXPECT_EVENTUALLY(findAll("meetingMemberMenu").size(), 1) << "the page lists bob";

    untilDone(
        "POST /meeting/member/mute",
        [&] {
            click("meetingMemberMenu");
            click("Mute Audio");
        },
        [&] { return meeting().seat(bob.id())->mutedAudio; });
    item("Joined / Audio Muted");

    untilDone(
        "POST /meeting/host/transfer",
        [&] {
            click("meetingMemberMenu");
            click("Transfer Host");
            click("Confirm");
        },
        [&] { return meeting().hostId == bob.id(); });
    waitUntilGone("meetingEnd");
    EXPECT_FALSE(shows("meetingMemberMenu")) << "the page no longer offers a host's tools";
    EXPECT_EQ(meeting().seat(server.userId("alice"))->role, "member");

    untilDone(
        "POST /meeting/leave",
        [&] {
            click("meetingLeave");
            click("Leave meeting");
        },
        [&] { return statusOf("alice") == "left"; });
    EXPECT_EVENTUALLY(engineRuns(), false) << "the devices are closed";
    EXPECT_TRUE(meeting().active) << "bob hosts it on";
    item("meetingJoin");

    // Alice hosts another meeting, joins it, and ends it for everyone.
    bob.post("/meeting/end", {{"meeting_id", meeting().id}});
    devserver::startMeeting(server.backend(), group, server.userId("alice"), "Debrief");
    bob.post("/meeting/join", {{"meeting_id", meeting().id}});
    click("back");
    openMeeting();
    ASSERT_NO_FATAL_FAILURE(join());
    untilDone(
        "POST /meeting/end",
        [&] {
            click("meetingEnd");
            click("End");
        },
        [&] { return !meeting().active; });
    EXPECT_EVENTUALLY(textOf("meetingStatusPill"), "Ended");
    EXPECT_EVENTUALLY(engineRuns(), false) << "the devices are closed";
    EXPECT_EQ(server.eventsFor("bob", "meeting_ended").size(), 2u);
    EXPECT_EQ(roomCalls().filter("exit").size(), roomCalls().filter("enter").size()) << "every room is left";

    // A third, which alice is in when carol signs in on her client: the media goes with alice's account,
    // and nothing of the meeting is shown to carol or asked under her name.
    devserver::startMeeting(server.backend(), group, server.userId("alice"), "Late");
    click("back");
    openMeeting();
    ASSERT_NO_FATAL_FAILURE(join());
    const auto meetingId = meeting().id;
    // The meeting's upkeep meets the faults.
    inject(server, random, "POST /meeting/heartbeat", random() % 10);
    const auto before = server.requests().size();
    switchTo("carol");
    server.faults().clear();
    EXPECT_EVENTUALLY(engineRuns(), false) << "alice's devices are closed";
    EXPECT_FALSE(shows("meetingPage"));
    EXPECT_FALSE(shows("meetingPill"));
    whileTimeFlies([] { return false; }, 1s, 30s);
    const auto carol = server.userId("carol");
    const auto requests = server.requests();
    for (auto index = before; index < requests.size(); ++index) {
        const auto& request = requests[index];
        const auto* session = server.backend().accounts().findSession(
            QString::fromUtf8(request.header("Authorization")).section(' ', 1));
        if (session && session->userId == carol)
            EXPECT_FALSE(request.path.contains("/meeting/") && !request.path.endsWith("/meeting/active"))
                << request.method.toStdString() << ' ' << request.path.toStdString();
    }
    EXPECT_EQ(meeting().seat(carol), nullptr);
    EXPECT_EQ(meeting().id, meetingId);
}

} // namespace
} // namespace jorvex
