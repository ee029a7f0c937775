#include "core/services/device_sessions/DesktopSessionsController.h"
#include "core/services/device_sessions/DeviceCount.h"
#include "support/live/LiveTest.h"

namespace jorvex {
namespace {

constexpr auto devicesPath = "/user/devices";

class DesktopSessionsTest : public LiveTest {
protected:
    /// Moves the Clock second by second, and returns the seconds at which the list was fetched.
    QList<int> fetchTimes(const std::function<void(int second)>& eachSecond = [](int) {})
    {
        QList<int> times;
        for (int second = 1; second <= 20; ++second) {
            eachSecond(second);
            const int before = server.requestCount(devicesPath);
            Clock::advance(1s);
            // One more pass, whose end shows that any other has ended too.
            await(desktopSessionsProvider()->refresh());
            if (server.requestCount(devicesPath) > before + 1)
                times.append(second);
        }
        return times;
    }
};

TEST(ActiveDesktopIds, CountsOnlyOtherSignedInComputers)
{
    const auto session = [](const QString& id, const QString& type, bool active, bool current) {
        return QJsonObject{{"device_id", id},
                           {"device_type", type},
                           {"has_active_session", active},
                           {"is_current", current}};
    };
    EXPECT_THAT(activeDesktopIds({session(" a ", "Windows", true, false),
                                  session("b", "android", true, false), session("c", "web", false, false),
                                  session("d", "pc", true, true), session("", "mac", true, false)}),
                ElementsAre("a"));
}

TEST_F(DesktopSessionsTest, AnApprovalIsWatchedUntilTheNewDesktopShows)
{
    desktopLoginRefreshProvider().noteApproval();
    const auto sessions = desktopSessionsProvider();
    await(sessions->refresh());
    EXPECT_THAT(fetchTimes(), ElementsAre(1, 3, 7, 15));

    desktopLoginRefreshProvider().noteApproval();
    await(sessions->refresh());
    const auto signInQuietly = [&](int second) {
        if (second == 3)
            server.backend().accounts().addSession(server.user("alice"), {"laptop", "windows", "Laptop"});
    };
    // The last is the ordinary poll, half a minute after the start.
    EXPECT_THAT(fetchTimes(signInQuietly), ElementsAre(1, 3, 10));
}

TEST_F(DesktopSessionsTest, AnEndedSessionIsNotBroughtBackByAFetchInFlight)
{
    refuse(devicesPath, 400);
    const auto sessions = desktopSessionsProvider();
    EXPECT_FALSE(sessions->sessions());
    ASSERT_EVENTUALLY(sessions->sessions(), Optional(IsEmpty()));
    server.issueToken("alice", "laptop");
    server.issueToken("alice", "office");
    receiveEvents();
    await(sessions->refresh());
    ASSERT_THAT(*sessions->sessions(), SizeIs(3));

    server.faults().hold(devicesPath);
    const auto stale = sessions->refresh();
    awaitHeld();
    sessions->removed("laptop", "here");
    server.faults().release();
    await(stale);
    EXPECT_THAT(activeDesktopIds(*sessions->sessions()), ElementsAre("office"));
    sessions->removed({}, "here");
    EXPECT_THAT(*sessions->sessions(), SizeIs(1));
}

TEST_F(DesktopSessionsTest, TheDeviceCountIsTheListsAndAFailedRefreshKeepsIt)
{
    server.issueToken("alice", "laptop");
    server.issueToken("alice", "office");
    const auto sessions = desktopSessionsProvider();
    const auto count = deviceCountProvider();
    await(count->refresh());
    EXPECT_EQ(count->value(), 3);

    server.faults().answerWith(devicesPath, devserver::Response::envelope(500, "服务器繁忙"),
                               devserver::Faults::always);
    await(count->refresh());
    EXPECT_EQ(count->value(), 3);
    EXPECT_EQ(sessions->lastFailure(), "服务器繁忙");
    EXPECT_THAT(*sessions->sessions(), SizeIs(3));
}

TEST_F(DesktopSessionsTest, WithoutAnyListTheCountIsThisDevice)
{
    server.faults().answerWith(devicesPath, devserver::Response::envelope(400, {}),
                               devserver::Faults::always);
    const auto sessions = desktopSessionsProvider();
    const auto count = deviceCountProvider();
    await(count->refresh());
    EXPECT_FALSE(count->isLoading());
    EXPECT_EQ(count->value(), 1);
    EXPECT_EQ(sessions->lastFailure(), "code 400");
}

} // namespace
} // namespace jorvex
