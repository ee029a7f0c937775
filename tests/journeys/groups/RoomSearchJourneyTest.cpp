#include "support/journey/Journey.h"

#include <QUrlQuery>

namespace jorvex {
namespace {

class RoomSearch : public Journey {};

} // namespace

TEST_F(RoomSearch, AHitOpensTheGroupAtItsMessageCentredAndHighlighted)
{
    const auto bob = server.as("bob");
    const auto group = bob.createGroup("Hikers", {"alice"});
    for (int number = 0; number < 120; ++number)
        bob.sendText(group,
                     number == 20 ? "The cabin key is under the mat" : QString("Trail note %1").arg(number));
    signIn("alice");
    router().push(makeAddress({"group", group, "profile"}, {{"name", "Hikers"}}));
    wheel("GroupProfilePage", -10);
    click("groupSearch");
    item("Search in Hikers");
    item("Enter keywords to search messages");
    // Opened in Traditional Chinese, its hint is wholly Traditional.
    setLanguage(AppLanguage::zhTW);
    press(Qt::Key_Escape);
    click("groupSearch");
    item("在 Hikers 中搜尋");
    setLanguage(AppLanguage::en);
    press(Qt::Key_Escape);
    click("groupSearch");
    item("Search in Hikers");

    // A failed search says so and is tried again on demand, never "nothing found".
    const auto searches = "GET /chat/" + group + "/search";
    server.faults().failWith(searches, 500, devserver::Faults::always);
    fill("messageQuery", "cabin");
    item("messageHits > Retry");
    EXPECT_FALSE(shows("No related messages found"));
    server.faults().clear();
    click("Retry");
    item("messageHits > Bob");
    screenshots("group-search");

    // The highlight fades by the Clock, which stands still while it is looked at.
    Clock::freeze();
    click("messageHits > The cabin key is under the mat");
    EXPECT_EVENTUALLY(router().navigator()->topLocation().contains(group), true);
    const QUrlQuery opened(QUrl(router().navigator()->topLocation()));
    EXPECT_EQ(opened.queryItemValue("type"), "group");
    const auto target = "messageList > The cabin key is under the mat";
    // The message's row, not its text, is what stands in the middle.
    const auto lit = [&] { return rectOf("messageList > highlight"); };
    EXPECT_EVENTUALLY(lit().center().y(), testing::DoubleNear(rectOf("messageList").center().y(), 1));
    EXPECT_TRUE(lit().contains(rectOf(target).center()));
    screenshot("group-search-hit");
}

} // namespace jorvex
