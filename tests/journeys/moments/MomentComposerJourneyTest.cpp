#include "journeys/moments/MomentsJourney.h"

namespace jorvex {
namespace {

using MomentComposerJourney = MomentsJourney;

TEST_F(MomentComposerJourney, AMentionIsAPublicNameInTheTextAndATopicIsTypedOrTrending)
{
    post("carol", "Sunny #周末", 0, 1);
    const auto bob = server.user("bob").nickname;
    signIn("alice");
    click("Moments");
    click("momentsCompose");
    fill("momentText", "Lunch with @");
    click("momentMention");
    ASSERT_EVENTUALLY(shows("momentMentionPicker"), true);
    EXPECT_EVENTUALLY(shows("@" + bob), true);
    screenshots("moment-mention-picker");
    fill("momentMentionSearch", "zzz");
    EXPECT_EVENTUALLY(shows("No matching contacts"), true);
    fill("momentMentionSearch", bob.left(2));
    click("@" + bob);
    waitUntilGone("momentMentionPicker");
    EXPECT_EQ(textOf("momentText"), "Lunch with @" + bob + " ") << "the typed @ is taken in";

    click("momentTopic");
    ASSERT_EVENTUALLY(shows("Trending topics"), true);
    screenshots("moment-topic-picker");
    EXPECT_FALSE(item("momentTopicAdd").isEnabled());
    fill("momentTopicField", "## ");
    EXPECT_FALSE(item("momentTopicAdd").isEnabled()) << "nothing but # and blanks";
    fill("momentTopicField", "##trip ");
    click("momentTopicAdd");
    ASSERT_EVENTUALLY(shows("#trip"), true);
    click("momentTopic");
    click("#周末");
    ASSERT_EVENTUALLY(shows("#周末"), true);

    click("momentPost");
    waitUntilGone("momentPublishPage");
    const auto& mine = server.backend().state<devserver::Moments>().all.last();
    EXPECT_EQ(mine.content, "Lunch with @" + bob + " \n#trip\n#周末");
}

TEST_F(MomentComposerJourney, OnItsOwnTheFeedAsksWhatThePostHoldsAndAVideoPageWantsItsVideo)
{
    signIn("alice");
    router().go("/discover/square");
    click("momentsCompose");
    ASSERT_EVENTUALLY(shows("Post video"), true);
    screenshots("moment-compose-menu");
    click("Post video");
    ASSERT_EVENTUALLY(shows("momentPublishPage"), true);
    EXPECT_FALSE(shows("momentVideoPick")) << "the tools are folded away";
    click("More options");
    ASSERT_EVENTUALLY(shows("momentVideoPick"), true);
    EXPECT_FALSE(shows("momentAlbum")) << "a video page takes no pictures";
    fill("momentText", "Words alone");
    EXPECT_FALSE(item("momentPost").isEnabled()) << "nor posts without its video";
    EXPECT_TRUE(shows("Who can see this"));
    click("momentAudienceRow");
    click("Public");
    EXPECT_EVENTUALLY(textOf("momentAudienceRow").contains("Public"), true);
    screenshots("moment-compose-video");
    click("Back");
    waitUntilGone("momentPublishPage");

    click("momentsCompose");
    click("Post text or photos");
    ASSERT_EVENTUALLY(shows("momentPublishPage"), true);
    click("More options");
    ASSERT_EVENTUALLY(shows("momentAlbum"), true);
    EXPECT_FALSE(shows("momentVideoPick"));
    fill("momentText", "Words alone");
    click("momentPost");
    waitUntilGone("momentPublishPage");
    EXPECT_EQ(server.backend().state<devserver::Moments>().all.last().content, "Words alone");
}

} // namespace
} // namespace jorvex
