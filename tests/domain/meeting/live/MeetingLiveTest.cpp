// A meeting of four over the media server, each client a process of its own with a tone of its own pitch as
// its microphone and a test picture as its camera. Alice's client is this process; Bob, Carol and Dave are
// peer processes that this test starts and steers through their standard input.

#include "core/services/api/ChatMemberService.h"
#include "core/services/rtc/MediaRoomBackend.h"
#include "core/services/rtc/MediaStack.h"
#include "core/services/session/AuthService.h"
#include "core/services/socket/WebSocketService.h"
#include "domain/call/CallService.h"
#include "domain/meeting/MeetingMediaSession.h"
#include "support/OwnMemory.h"
#include "support/rtc/CuttableLink.h"
#include "support/rtc/MediaServerProcess.h"
#include "support/rtc/MeetingPeer.h"
#include "support/rtc/RemoteWatch.h"
#include "support/rtc/ServedRooms.h"
#include "support/rtc/SignallingProbe.h"
#include "support/server/ServerTest.h"
#include "tools/devserver/MediaRooms.h"
#include "tools/devserver/model/Meetings.h"

#include <QSocketNotifier>

#include <iostream>
#include <map>

namespace jorvex {
namespace {

/// Who takes part: their pitch, their picture and the sink that they play into.
struct Member {
    QString name;
    double pitch;
    QString picture;
    QString speaker;
};
const Member members[] = {{"alice", 440, "smpte", "speaker"},
                          {"bob", 550, "ball", "bob_speaker"},
                          {"carol", 660, "smpte", "carol_speaker"},
                          {"dave", 770, "ball", "dave_speaker"}};
const Member& member(const QString& name)
{
    return *std::find_if(std::begin(members), std::end(members),
                         [&](const auto& one) { return one.name == name; });
}

/// The account's side of a meeting as its page keeps it: after each event of the meeting the detail is read
/// again and handed to the media session, and the end stops media. A host's mute and a removal the media
/// session hears by itself.
class MeetingClient : public QObject {
public:
    explicit MeetingClient(QString meetingId) : meetingId_(std::move(meetingId))
    {
        userId_ = authServiceProvider().userId();
        for (const auto* type :
             {"meeting_member_joined", "meeting_member_left", "meeting_ended", "meeting_member_muted",
              "meeting_host_changed", "meeting_join_request_reviewed"})
            handlers_ << socket().registerHandler(type, this, [this](const Json& frame) { onEvent(frame); });
        media().follow(meetingId_);
    }
    ~MeetingClient() override
    {
        for (const auto& handler : handlers_)
            socket().unregisterHandler(handler);
    }

    MeetingMediaSession& media() { return meetingMediaSessionProvider(); }
    const std::optional<MeetingDetail>& detail() const { return detail_; }
    bool isHost() const
    {
        return detail_ &&
               std::any_of(detail_->participants.begin(), detail_->participants.end(),
                           [&](const auto& one) { return one.userId == userId_ && one.role == "host"; });
    }
    /// The join button: in at once, or a request for the host.
    Task<bool> join()
    {
        const auto reply = co_await meetingServiceProvider().joinMeeting(meetingId_);
        if (!reply.isSuccess() || !reply.data)
            co_return false;
        if (!reply.data->approvalRequired) {
            media().clearGivenUp();
            co_await media().join(*reply.data);
        }
        co_await load();
        co_return true;
    }
    Task<> leave()
    {
        co_await meetingServiceProvider().leaveMeeting(meetingId_);
        meetingSessionProvider().clear();
        co_await media().teardown();
    }
    Task<> load()
    {
        // Only the latest of overlapping loads tells the meeting as it is.
        const auto ticket = ++loads_;
        const auto reply = co_await meetingServiceProvider().getMeetingDetail(meetingId_);
        if (ticket != loads_ || !reply.isSuccess() || !reply.data)
            co_return;
        detail_ = *reply.data;
        const auto mine = std::find_if(detail_->participants.begin(), detail_->participants.end(),
                                       [&](const auto& one) { return one.userId == userId_; });
        meetingSessionProvider().syncFromDetail(*detail_, {.isHost = isHost(),
                                                           .isJoined = !media().isGivenUp() &&
                                                                       mine != detail_->participants.end() &&
                                                                       mine->status == "joined"});
        co_await media().syncByDetail(*detail_, false);
    }

private:
    static WebSocketService& socket() { return webSocketServiceProvider(); }
    void onEvent(const Json& frame)
    {
        const auto payload = frame["data"].value().isObject() ? frame["data"] : frame;
        if (payload["meeting_id"].text() != meetingId_)
            return;
        if (frame["type"].text() == "meeting_ended") {
            meetingSessionProvider().clear();
            media().teardown();
        }
        load();
    }

    QString meetingId_;
    QString userId_;
    std::optional<MeetingDetail> detail_;
    QStringList handlers_;
    int loads_ = 0;
};

/// Lines from the test that started this peer; empty once it has closed the input.
class PeerCommands {
public:
    PeerCommands()
    {
        QObject::connect(&notifier_, &QSocketNotifier::activated, [this] {
            char buffer[256];
            const auto count = ::read(0, buffer, sizeof buffer);
            if (count <= 0) {
                notifier_.setEnabled(false);
                closed_ = true;
                return;
            }
            pending_ += QByteArray(buffer, count);
            for (auto end = pending_.indexOf('\n'); end >= 0; end = pending_.indexOf('\n')) {
                lines_ << QString::fromUtf8(pending_.left(end)).trimmed();
                pending_.remove(0, end + 1);
            }
        });
    }
    bool closed() const { return closed_; }
    std::optional<QString> next()
    {
        return lines_.isEmpty() ? std::nullopt : std::optional(lines_.takeFirst());
    }

private:
    QSocketNotifier notifier_{0, QSocketNotifier::Read};
    QByteArray pending_;
    QStringList lines_;
    bool closed_ = false;
};

class MeetingLive : public ServerTest {
protected:
    MeetingLive()
    {
        serveRooms(server.backend().state<devserver::MediaRooms>(), media);
        qputenv("JORVEX_MICROPHONE", QString("tone:%1").arg(member("alice").pitch).toUtf8());
        qputenv("JORVEX_SPEAKER", "speaker");
        qputenv("JORVEX_CAMERA", "pattern:smpte");
        server.addUser("dave");
        signIn("alice");
        group = server.as("alice").createGroup("Hikers", {"bob", "carol", "dave"});
    }
    ~MeetingLive() override
    {
        client.reset();
        peers.clear();
    }

    devserver::Meeting& meeting() { return server.backend().state<devserver::Meetings>().all.back(); }
    QString statusOf(const QString& name)
    {
        const auto* seat = meeting().seat(server.userId(name));
        return seat ? seat->status : QString();
    }
    PeerProcess& peer(const QString& name) { return *peers.at(name); }

    /// Alice hosts a meeting that asks her before anyone comes in; she is in its room, Bob, Carol and Dave
    /// asked and she let them in.
    void fourInTheRoom() { inTheRoom({"alice", "bob", "carol", "dave"}); }
    /// The same with these members only, Alice among them.
    void inTheRoom(const QStringList& names)
    {
        const auto& started = devserver::startMeeting(server.backend(), group, server.userId("alice"),
                                                      {.title = "Summit", .approvalRequired = true});
        client = std::make_unique<MeetingClient>(started.id);
        ASSERT_TRUE(await(client->join()));
        ASSERT_EVENTUALLY(client->media().isConnected(), true) << client->media().status().toStdString();
        for (const auto& one : members)
            if (one.name != "alice" && names.contains(one.name))
                peers.emplace(one.name, startMeetingPeer(QCoreApplication::applicationFilePath(),
                                                         {.username = one.name,
                                                          .password = server.password(),
                                                          .meetingId = started.id,
                                                          .pitch = one.pitch,
                                                          .picture = one.picture,
                                                          .speaker = one.speaker}));
        for (const auto& [name, one] : peers) {
            ASSERT_EVENTUALLY(one->says("asked"), true) << one->lines().toStdString();
            EXPECT_TRUE(meeting().requests.contains(server.userId(name)));
            ASSERT_TRUE(
                await(meetingServiceProvider().reviewJoinRequest(meeting().id, server.userId(name), true))
                    .isSuccess());
        }
        for (const auto& [name, one] : peers)
            ASSERT_EVENTUALLY(one->says("connected"), true)
                << name.toStdString() << ": " << one->lines().toStdString();
        // Every scenario starts with each member hearing the others.
        for (const auto& one : members)
            if (names.contains(one.name))
                ASSERT_TRUE(hearsOnly(one.speaker, othersAmong(names, one.name)))
                    << peer(one.name == "alice" ? "bob" : one.name).lines().toStdString();
    }
    static QStringList othersAmong(QStringList names, const QString& name)
    {
        names.removeAll(name);
        return names;
    }

    /// Waits until the sink's mix holds the tones of exactly these members.
    static AssertionResult hearsOnly(const QString& speaker, const QStringList& names)
    {
        std::vector<double> present, absent;
        for (const auto& one : members)
            (names.contains(one.name) ? present : absent).push_back(one.pitch);
        return playsOnly(speaker, present, absent);
    }
    QStringList othersThan(const QString& name, QStringList without = {}) const
    {
        QStringList others;
        for (const auto& one : members)
            if (one.name != name && !without.contains(one.name))
                others << one.name;
        return others;
    }

    MediaServerProcess media;
    QString group;
    std::unique_ptr<MeetingClient> client;
    std::map<QString, std::unique_ptr<PeerProcess>> peers;
};

TEST_F(MeetingLive, FourMembersLetInByTheHostHearAndSeeEachOtherUntilSheEndsIt)
{
    // Each sink plays the three others' tones and not its own.
    fourInTheRoom();

    std::map<QString, std::unique_ptr<RemoteWatch>> seen;
    for (const auto& name : othersThan("alice"))
        seen[name] = std::make_unique<RemoteWatch>();
    EXPECT_TRUE(waitUntil(
        [&] {
            return std::all_of(seen.begin(), seen.end(), [&](const auto& entry) {
                entry.second->follow(server.userId(entry.first));
                return entry.second->picture() == member(entry.first).picture;
            });
        },
        15s));
    for (const auto& [name, one] : peers)
        for (const auto& other : othersThan(name))
            EXPECT_EVENTUALLY(one->says("sees " + other + " " + member(other).picture), true)
                << name.toStdString() << ": " << one->lines().toStdString();

    // Ending reaches every client, whose media stops.
    ASSERT_TRUE(await(meetingServiceProvider().endMeeting(meeting().id)).isSuccess());
    EXPECT_FALSE(meeting().active);
    for (const auto& [name, one] : peers)
        EXPECT_EVENTUALLY(one->says("released"), true)
            << name.toStdString() << ": " << one->lines().toStdString();
    for (const auto& one : members)
        EXPECT_TRUE(hearsOnly(one.speaker, {})) << one.name.toStdString();
}

TEST_F(MeetingLive, AMemberMutedWhileHisLinkIsCutComesBackMutedAndStaysSoUntilHeUnmutes)
{
    fourInTheRoom();
    const auto bob = server.userId("bob");
    const auto connections = [&] { return peer("bob").said.count("connected"); };
    peer("bob").tell("cut");
    EXPECT_EVENTUALLY(peer("bob").says("status Network unstable. Reconnecting audio and video."), true)
        << peer("bob").lines().toStdString();
    ASSERT_TRUE(await(meetingServiceProvider().muteMember(meeting().id, bob, {.audio = true})).isSuccess());
    EXPECT_EVENTUALLY(peer("bob").says("host muted audio"), true) << peer("bob").lines().toStdString();

    // He comes back by himself, and nobody hears him: his client holds the mute, and so does the media
    // server.
    peer("bob").tell("mend");
    ASSERT_TRUE(waitUntil([&] { return connections() == 2; }, 60s)) << peer("bob").lines().toStdString();
    EXPECT_EQ(server.backend().state<devserver::MediaRooms>().moderation(meeting().room(), bob),
              QStringList{"audio"});
    EXPECT_TRUE(hearsOnly("speaker", othersThan("alice", {"bob"})));
    EXPECT_TRUE(hearsOnly("carol_speaker", othersThan("carol", {"bob"})));
    EXPECT_TRUE(hearsOnly("bob_speaker", othersThan("bob")));
    // His own switch cannot lift it.
    peer("bob").tell("unmute");
    EXPECT_EVENTUALLY(peer("bob").says("unmute refused"), true) << peer("bob").lines().toStdString();

    // Lifting it leaves him muted until he unmutes.
    ASSERT_TRUE(await(meetingServiceProvider().muteMember(meeting().id, bob, {.audio = false})).isSuccess());
    EXPECT_EVENTUALLY(peer("bob").says("host lifted audio"), true) << peer("bob").lines().toStdString();
    EXPECT_TRUE(hearsOnly("speaker", othersThan("alice", {"bob"})));
    peer("bob").tell("unmute");
    EXPECT_EVENTUALLY(peer("bob").says("unmuted"), true) << peer("bob").lines().toStdString();
    EXPECT_TRUE(hearsOnly("speaker", othersThan("alice")));
    EXPECT_TRUE(hearsOnly("dave_speaker", othersThan("dave")));
}

TEST_F(MeetingLive, AMemberWhoseLinkIsCutAfterAnotherLeftComesBackOnItWithTheRoomsNewPin)
{
    inTheRoom({"alice", "bob", "carol"});
    // Carol's seat is vacated, and the room's pin renewed with it, while Bob's link is cut.
    auto& rooms = server.backend().state<devserver::MediaRooms>();
    const auto pin = rooms.roomPin(meeting().room());
    peer("bob").tell("cut");
    EXPECT_EVENTUALLY(peer("bob").says("status Network unstable. Reconnecting audio and video."), true)
        << peer("bob").lines().toStdString();
    peer("carol").tell("leave");
    EXPECT_EVENTUALLY(statusOf("carol"), "left");
    EXPECT_NE(rooms.roomPin(meeting().room()), pin);

    // Mended, his link takes him back into the room within its grace, with the pin that is the room's now.
    peer("bob").tell("mend");
    ASSERT_TRUE(waitUntil([&] { return peer("bob").said.count("connected") == 2; }, 60s))
        << peer("bob").lines().toStdString();
    EXPECT_TRUE(peer("bob").said.filter("Reconnecting in").isEmpty()) << peer("bob").lines().toStdString();
    EXPECT_TRUE(hearsOnly("speaker", {"bob"}));
    EXPECT_TRUE(hearsOnly("bob_speaker", {"alice"}));
}

TEST_F(MeetingLive, TheHostHandsTheRoleToCarolAndLeavesAndCarolRemovesBobAndEndsIt)
{
    fourInTheRoom();
    // Carol runs the group with Alice, so that she may remove its members.
    ASSERT_TRUE(
        await(chatMemberServiceProvider().setMemberRole(group, server.userId("carol"), true)).isSuccess());
    ASSERT_TRUE(
        await(meetingServiceProvider().transferHost(meeting().id, server.userId("carol"))).isSuccess());
    EXPECT_EVENTUALLY(peer("carol").says("hosts"), true) << peer("carol").lines().toStdString();
    await(client->leave());
    EXPECT_EQ(statusOf("alice"), "left");
    EXPECT_EQ(RtcEngine::ownership().owner(), nullptr) << "her media is let go";
    EXPECT_TRUE(meeting().active);
    // The others still hear each other, and no longer Alice.
    EXPECT_TRUE(hearsOnly("bob_speaker", othersThan("bob", {"alice"}))) << peer("bob").lines().toStdString();
    EXPECT_TRUE(hearsOnly("dave_speaker", othersThan("dave", {"alice"})))
        << peer("dave").lines().toStdString();
    EXPECT_TRUE(hearsOnly("speaker", {}));

    // Removed from the group, Bob is out of its meeting: his client leaves the room, and the pin that let
    // him in opens it no more.
    auto& rooms = server.backend().state<devserver::MediaRooms>();
    const auto bob = server.userId("bob");
    const auto bobsPin = rooms.roomPin(meeting().room());
    peer("carol").tell("remove " + group + " " + bob);
    EXPECT_EVENTUALLY(peer("bob").says("removed"), true) << peer("bob").lines().toStdString();
    EXPECT_EVENTUALLY(peer("bob").says("released"), true) << peer("bob").lines().toStdString();
    EXPECT_EQ(statusOf("bob"), "kicked");
    SignallingProbe probe(media.url(), rooms.mintToken(QDateTime::currentDateTimeUtc().addSecs(300)));
    probe.createSession();
    probe.attach();
    const auto entry = probe.message({{"request", "join"},
                                      {"ptype", "publisher"},
                                      {"room", qint64(meeting().room())},
                                      {"display", bob},
                                      {"pin", bobsPin}});
    EXPECT_EQ(entry["plugindata"]["data"]["error_code"].toInt(), 433)
        << QJsonDocument(entry).toJson().toStdString();
    EXPECT_TRUE(hearsOnly("carol_speaker", othersThan("carol", {"alice", "bob"})));
    EXPECT_TRUE(hearsOnly("dave_speaker", othersThan("dave", {"alice", "bob"})));

    peer("carol").tell("end");
    EXPECT_EVENTUALLY(meeting().active, false) << peer("carol").lines().toStdString();
    for (const auto& [name, one] : peers)
        EXPECT_EVENTUALLY(one->says("released"), true)
            << name.toStdString() << ": " << one->lines().toStdString();
}

TEST_F(MeetingLive, AnOutageOfTheMediaServerEndsNoMeetingAndBothComeBackToHearEachOther)
{
    inTheRoom({"alice", "bob"});
    const auto reconnecting = [](int seconds, int attempt) {
        return QString("Network unstable. Reconnecting in %1 seconds (attempt %2).")
            .arg(seconds)
            .arg(attempt);
    };
    media.kill();
    EXPECT_EVENTUALLY(client->media().isConnected(), false);
    EXPECT_EVENTUALLY(peer("bob").says("status Network unstable. Reconnecting audio and video."), true)
        << peer("bob").lines().toStdString();

    // The grace runs out while the media server is still away: the first entry of each fails and takes the
    // next wait of the schedule.
    ASSERT_TRUE(waitUntil([&] { return client->media().status() == reconnecting(2, 2); }, 45s))
        << client->media().status().toStdString();
    EXPECT_EVENTUALLY(peer("bob").says("status " + reconnecting(2, 2)), true)
        << peer("bob").lines().toStdString();
    media.restart();

    // Both come back into the same meeting, which nobody left, and hear each other again.
    EXPECT_TRUE(waitUntil([&] { return client->media().isConnected(); }, 40s))
        << client->media().status().toStdString();
    EXPECT_TRUE(waitUntil([&] { return peer("bob").said.count("connected") == 2; }, 40s))
        << peer("bob").lines().toStdString();
    EXPECT_TRUE(meeting().active);
    EXPECT_EQ(statusOf("alice"), "joined");
    EXPECT_EQ(statusOf("bob"), "joined");
    EXPECT_EQ(server.requestCount("POST /meeting/leave"), 0);
    EXPECT_FALSE(client->media().isGivenUp());
    EXPECT_TRUE(hearsOnly("speaker", {"bob"}));
    EXPECT_TRUE(hearsOnly("bob_speaker", {"alice"}));
    EXPECT_EQ(client->media().status(), "");
}

/// What scripts/bench reports of a member who leaves a meeting and joins it again, time after time: the
/// growth of the memory that her client keeps, from her leave after a first rejoin to the one after a last
/// (JORVEX_REJOINS_MEMORY_ROUNDS, "5 25" unless given), per rejoin between them. Carol's client is alone in
/// its process; Alice hosts and Bob stays throughout. Each is read once her media is torn down and as her
/// program leaves it. It measures only when asked for the file that takes the figures.
TEST_F(MeetingLive, MemoryOverManyRejoins)
{
    const auto figures = qEnvironmentVariable("JORVEX_REJOINS_MEMORY_FIGURES");
    if (figures.isEmpty())
        GTEST_SKIP() << "runs only for the benchmark";
    const auto span = qEnvironmentVariable("JORVEX_REJOINS_MEMORY_ROUNDS", "5 25").split(' ');
    const int from = span.value(0).toInt(), to = span.value(1).toInt();
    ASSERT_TRUE(0 < from && from < to);
    inTheRoom({"alice", "bob", "carol"});
    ASSERT_FALSE(HasFailure());
    auto& carol = peer("carol");
    const auto carolId = server.userId("carol");
    const auto kept = [&] {
        const auto asked = carol.said.size();
        carol.tell("kept");
        const auto line = [&] {
            return std::find_if(carol.said.begin() + asked, carol.said.end(),
                                [](const QString& said) { return said.startsWith("kept "); });
        };
        EXPECT_TRUE(waitUntil([&] { return line() != carol.said.end(); }, 30s))
            << carol.lines().toStdString();
        return line() == carol.said.end() ? 0.0 : line()->mid(5).toDouble();
    };
    double first = 0, last = 0;
    for (int round = 1; round <= to; ++round) {
        carol.tell("leave");
        ASSERT_EVENTUALLY(statusOf("carol"), "left");
        // After her first leave, each follows a rejoin.
        if (round == from + 1)
            first = kept();
        carol.tell("join");
        ASSERT_TRUE(waitUntil([&] { return meeting().requests.contains(carolId); }, 30s))
            << "round " << round << ": " << media.log().right(3000).toStdString();
        ASSERT_TRUE(
            await(meetingServiceProvider().reviewJoinRequest(meeting().id, carolId, true)).isSuccess());
        ASSERT_TRUE(waitUntil([&] { return carol.said.count("connected") == round + 1; }, 60s))
            << carol.lines().toStdString();
        // She is in again once she receives both of the others.
        ASSERT_TRUE(hearsOnly("carol_speaker", {"alice", "bob"}))
            << "round " << round << ": " << carol.lines().toStdString();
    }
    carol.tell("leave");
    ASSERT_EVENTUALLY(statusOf("carol"), "left");
    last = kept();
    ASSERT_GT(first, 0);
    ASSERT_GT(last, 0);

    QFile out(figures);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(QString("rejoin_growth_mib %1\nrejoins_kept_start_mib %2\nrejoins_kept_end_mib %3\n")
                  .arg((last - first) / (to - from))
                  .arg(first)
                  .arg(last)
                  .toUtf8());
}

/// A peer of the tests above; it does nothing unless one of them starts it. It asks to join the meeting,
/// follows it as its page would, does what its input asks ("unmute", "end", "leave", "join"...) and reports
/// on its standard output what it sees and what becomes of its media.
class MeetingPeerProcess : public ContainerTest {};

TEST_F(MeetingPeerProcess, Serve)
{
    const auto username = qEnvironmentVariable("JORVEX_MEETING_PEER");
    if (username.isEmpty())
        GTEST_SKIP() << "runs only as another test's peer";
    const auto say = [](const QString& line) { std::cout << line.toStdString() << std::endl; };
    const auto response =
        await(authServiceProvider().login({username, qEnvironmentVariable("JORVEX_MEETING_PEER_PASSWORD")}));
    ASSERT_TRUE(response.isSuccess()) << response.message.toStdString();
    ASSERT_TRUE(waitUntil([] { return webSocketServiceProvider().isConnected(); }));
    // Its link to the media server runs through a relay that the test can cut.
    std::unique_ptr<CuttableLink> link;
    RtcEngine::setBackendFactory([&link](const QUrl& server) -> std::unique_ptr<RoomBackend> {
        if (!link)
            link = std::make_unique<CuttableLink>(server);
        return std::make_unique<MediaRoomBackend>(link->url(), defaultMediaSources());
    });
    // Calls reach it as they reach the application, which says so when one rings.
    callServiceProvider().onIncomingCall = [&](const CallInfo&) { say("rings"); };
    MeetingClient client(qEnvironmentVariable("JORVEX_MEETING_PEER_MEETING"));
    auto& media = client.media();
    QObject::connect(&media, &MeetingMediaSession::removedByHost, [&] { say("removed"); });
    ASSERT_TRUE(await(client.join()));
    say("asked");

    PeerCommands input;
    std::map<QString, std::unique_ptr<RemoteWatch>> watches;
    std::map<QString, QString> pictures;
    bool wasConnected = false, wasConnecting = false, everConnected = false, released = false,
         hostMuted = false, hosts = false, keptAsked = false;
    QString status;
    QElapsedTimer looked;
    looked.start();
    waitUntil(
        [&] {
            while (const auto command = input.next()) {
                if (*command == "unmute")
                    say(media.setAudioMuted(false, client.isHost()) ? "unmuted" : "unmute refused");
                if (*command == "cut" && link)
                    link->cut();
                if (*command == "mend" && link)
                    link->mend();
                if (*command == "end")
                    meetingServiceProvider().endMeeting(media.meetingId());
                // Out of the meeting and into it again, as its page's buttons would.
                if (*command == "leave")
                    client.leave();
                if (*command == "join")
                    client.join();
                keptAsked = keptAsked || *command == "kept";
                if (const auto words = command->split(' '); words.size() == 3 && words[0] == "remove")
                    chatMemberServiceProvider().removeMember(words[1], words[2]);
            }
            // Whether media is on its way tells a join that never started from one that takes long.
            if (media.isConnecting() != wasConnecting)
                say((wasConnecting = media.isConnecting()) ? "connecting" : "not connecting");
            if (media.isConnected() && !wasConnected)
                say("connected");
            wasConnected = media.isConnected();
            if (media.status() != status)
                say("status " + (status = media.status()));
            if (everConnected && !released && !media.isWanted() && !media.engine())
                say((released = true, "released"));
            everConnected = everConnected || wasConnected;
            if (media.isHostMutedAudio() != hostMuted)
                say((hostMuted = media.isHostMutedAudio()) ? "host muted audio" : "host lifted audio");
            if (client.isHost() && !hosts)
                say((hosts = true, "hosts"));
            // A look at the roster now and then, since someone whom the detail does not name yet is read
            // again from the server: whom the engine receives, by those names, and which picture arrives from
            // each.
            if (client.detail() && media.isConnected() && looked.hasExpired(250)) {
                looked.start();
                for (const auto& one : media.participants()) {
                    const auto& listed = client.detail()->participants;
                    const auto named =
                        std::find_if(listed.begin(), listed.end(), [&](const auto& participant) {
                            return participant.rtcUserId == one.rtcUserId;
                        });
                    if (named == listed.end()) {
                        client.load();
                        continue;
                    }
                    auto& watch = watches[one.rtcUserId];
                    if (!watch)
                        watch = std::make_unique<RemoteWatch>();
                    watch->follow(one.rtcUserId);
                    if (const auto kind = watch->picture(); kind != pictures[one.rtcUserId])
                        say("sees " + named->userName.toLower() + " " + (pictures[one.rtcUserId] = kind));
                }
            }
            // What its client keeps once its media is torn down.
            if (keptAsked && pendingTeardowns() == 0 && !media.engine()) {
                keptAsked = false;
                say(QString("kept %1").arg(ownMiB()));
            }
            return input.closed();
        },
        300s + 20s * qEnvironmentVariable("JORVEX_REJOINS_MEMORY_ROUNDS").section(' ', 1).toInt());
    RtcEngine::setBackendFactory({});
}

} // namespace
} // namespace jorvex
