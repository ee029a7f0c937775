/*
 * Tests how bulletins are parsed, paged and refreshed. Plain tests hand JSON straight to the link
 * and inbox parsers, while the live ones publish on the devserver and watch the shared provider's
 * inbox. That inbox carries over between steps, so the order of calls in a live test matters.
 */
#include "domain/chat/summaries/BulletinController.h"
#include "support/live/LiveTest.h"
#include "tools/devserver/model/Bulletins.h"

namespace jorvex {
namespace {

TEST(Bulletin, OpensOnlyPlainWebAddresses)
{
    EXPECT_EQ(bulletinLink(QJsonValue(" https://a.example/x ")).toString(), "https://a.example/x");
    for (const auto* link :
         {"ftp://a.example", "https://user@a.example", "https:///x", "file:///etc/passwd", ""})
        EXPECT_TRUE(bulletinLink(QJsonValue(link)).isEmpty()) << link;
}

TEST(Bulletin, IsLenientOnlyAboutWhatItCanDoWithout)
{
    // The number 1 does not switch the banner on, non-strings drop out of the images, and an
    // unreadable date is tolerated.
    const auto inbox = BulletinInbox::fromJson(jsonObject(R"({"banner": {"enabled": 1, "text": "x"}, "list":
        [{"id": 1, "title": "", "content": "", "images": ["a", 2, null, "b"], "created_at": "soon"}]})"));
    EXPECT_EQ(inbox.bannerText, "");
    EXPECT_THAT(inbox.list.first().images, ElementsAre("a", "b"));
    for (const auto* page :
         {R"({"banner": {"enabled": true}})", R"({"list": [{"title": "", "content": ""}]})"})
        EXPECT_THROW(BulletinInbox::fromJson(jsonObject(page)), JsonError) << page;
}

class BulletinControllerTest : public LiveTest {
protected:
    void publish(int count)
    {
        while (count-- > 0)
            devserver::publishBulletin(server.backend(), {.title = "News"});
    }
    static const BulletinInbox& inbox() { return bulletinProvider().inbox(); }
};

TEST_F(BulletinControllerTest, OlderPagesSurviveARefreshThatReachesIntoThem)
{
    publish(45);
    receiveEvents();
    ASSERT_EVENTUALLY(inbox().list.size(), 20);
    refuse("/user-settings/bulletins", 400);
    EXPECT_FALSE(await(bulletinProvider().older()));
    for (int page = 0; page < 3; ++page)
        EXPECT_TRUE(await(bulletinProvider().older()));
    // Four requests: the first load of 20, the refused one, and two pages that bring the list to
    // 40 and then 45. The third call of the loop succeeds without asking.
    EXPECT_EQ(server.requestCount("/user-settings/bulletins"), 4);

    publish(1);
    EXPECT_EVENTUALLY(inbox().list.size(), 46);
    EXPECT_FALSE(inbox().more);
    EXPECT_TRUE(await(bulletinProvider().read(45)));
    EXPECT_EQ(inbox().unread, 1);

    // Ids 47 to 66 fill the newest page of 20, which shares no entry with the 46 held, so the list
    // starts over from that page.
    publish(20);
    EXPECT_EVENTUALLY(inbox().list.first().id, 66);
    EXPECT_THAT(inbox().list, SizeIs(20));
}

TEST_F(BulletinControllerTest, ASlowAnswerNeverReplacesALaterOne)
{
    // The first load, still in flight, answers a second asked for at once.
    await(bulletinProvider().refresh());
    EXPECT_EQ(server.requestCount("/user-settings/bulletins"), 1);
    // The unread count reaches 1 while this refresh is still held, so its answer arrives last
    // though it was asked for first, and must be discarded.
    server.faults().hold("/user-settings/bulletins");
    const auto slow = bulletinProvider().refresh();
    awaitHeld();
    publish(1);
    ASSERT_EVENTUALLY(inbox().unread, 1);
    server.faults().release();
    EXPECT_FALSE(await(slow));
    EXPECT_EQ(inbox().unread, 1);
}

} // namespace
} // namespace jorvex
