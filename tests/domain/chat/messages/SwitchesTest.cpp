/*
 * Checks three pieces of chat state against a simulated server and a clock that the tests move by
 * hand: when a countdown clock asks for a new time sample, whose choice hides the nicknames in a
 * group, and when member stickers run out.
 */
#include "ConversationTest.h"

#include "core/platform/AppLifecycle.h"
#include "domain/chat/messages/CountdownClock.h"
#include "domain/chat/messages/GroupNicknameVisibility.h"
#include "domain/chat/messages/MemberStickers.h"

namespace jorvex {
namespace {

class Switches : public ConversationTest {};

TEST_F(Switches, TheCountdownClockAsksForASampleOnlyWhenItsOwnIsStale)
{
    const auto& serverTime = webSocketServiceProvider().serverTime();
    // Its own life cycle, because resuming the application's also renews the session and the socket.
    AppLifecycle lifecycle;
    const CountdownClock clock(webSocketServiceProvider(), lifecycle);
    ASSERT_EVENTUALLY(serverTime.fresh(), true);
    Clock::freeze();
    awaitEvents();
    // Forgets the traffic of the first sample, so that the count below starts at nothing.
    server.clearLogs();

    emit lifecycle.resumed();
    Clock::advance(11s);
    emit lifecycle.resumed();
    await(signalled(&clock, &CountdownClock::changed));
    // One ping for two resumes: the first finds a fresh sample, the second one that is 11 s old.
    EXPECT_THAT(server.frames("ping"), SizeIs(1));
}

TEST_F(Switches, HiddenNicknamesAreRememberedPerUser)
{
    EXPECT_TRUE(groupNicknameVisibility(chatId)->change(false));
    Clock::advance(1s);
    EXPECT_FALSE(groupNicknameVisibility(chatId)->isVisible());

    await(appContainer().setAccount("somebody else"));
    EXPECT_TRUE(groupNicknameVisibility(chatId)->isVisible());
    await(appContainer().setAccount({}));
    // Without an account the change is refused.
    EXPECT_FALSE(groupNicknameVisibility(chatId)->change(false));
}

TEST_F(Switches, MemberStickersEndWithTheMembership)
{
    // An active membership without an expiry grants nothing.
    EXPECT_FALSE(stickerAccess(MembershipInfo{.active = true}, Clock::now()));

    // ISODate drops the milliseconds, so the expiry is at most 600 s away and ten minutes reach
    // it.
    const auto expiry = Clock::now().addSecs(600).toUTC().toString(Qt::ISODate);
    server.faults().answerWith(
        "/wallet/membership",
        QJsonObject{{"membership", QJsonObject{{"active", true}, {"expire_at", expiry}}}});
    const auto stickers = memberStickersProvider();
    EXPECT_EVENTUALLY(stickers->isAllowed(), true);
    Clock::advance(10min);
    EXPECT_FALSE(stickers->isAllowed());
}

} // namespace
} // namespace jorvex
