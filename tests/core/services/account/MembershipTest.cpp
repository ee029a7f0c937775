/*
 * Covers membership data at three levels: parsing a bundle from JSON, telling a super plan from
 * the others, and the service's calls to a test server. The first two need nothing but values. The
 * service tests run on the LiveTest fixture, where a membership is granted directly on the
 * server's backend and purchase requests are compared with their exact body text.
 */
#include "core/services/membership/MembershipService.h"
#include "support/live/LiveTest.h"
#include "tools/devserver/model/Memberships.h"

namespace jorvex {
namespace {

TEST(MembershipBundle, ReadsItsSwitchesAndLimitsLiterally)
{
    // The wrong types are deliberate. The string "true" does not turn can_purchase on, and 0 does
    // not turn pin_setup_enabled off.
    const auto bundle = MembershipBundle::fromJson(jsonObject(R"({
        "membership": {"expire_at": "soon", "features": [1, "two"]},
        "can_purchase": "true", "pin_setup_enabled": 0, "purchase_tip": " tip ",
        "shared_limits": {"owned_channels": 5, "owned_groups": -1, "pinned_chats": -1, "extra": 3}})"));
    EXPECT_FALSE(bundle.canPurchase);
    EXPECT_TRUE(bundle.pinSetupEnabled);
    EXPECT_EQ(bundle.purchaseTip, "tip");
    // A limit of -1 is kept for pinned_chats but dropped for owned_groups, and the key extra is
    // dropped too.
    EXPECT_THAT(bundle.sharedLimits, ElementsAre(Pair("pinned_chats", -1), Pair("owned_channels", 5)));
    EXPECT_FALSE(bundle.membership->expireAt.isValid());
    EXPECT_THAT(bundle.membership->features, ElementsAre("1", "two"));

    // These values get no fallback: plans that are not a list, a plan id in quotes or a quoted
    // active make the whole bundle throw.
    for (const auto* wrong :
         {R"({"plans": {}})", R"({"plans": [{"id": "1"}]})", R"({"membership": {"active": "true"}})"})
        EXPECT_THROW(MembershipBundle::fromJson(jsonObject(wrong)), JsonError) << wrong;
}

TEST(MembershipPlan, ItsTierDecidesBeforeItsNames)
{
    EXPECT_TRUE(MembershipPlan{.tier = "super"}.isSuper());
    EXPECT_TRUE(MembershipPlan{.name = "My SVIP"}.isSuper());
    EXPECT_TRUE(MembershipPlan{.badgeLabel = "超級"}.isSuper());
    EXPECT_FALSE(MembershipPlan{.name = "VIP 1"}.isSuper());
    // A tier that is set wins, so "vip" overrules the name "Super".
    EXPECT_FALSE((MembershipPlan{.name = "Super", .tier = "vip"}.isSuper()));
}

using MembershipServiceTest = LiveTest;

TEST_F(MembershipServiceTest, ReportsAMembershipOnceItIsGranted)
{
    auto& service = membershipServiceProvider();
    EXPECT_FALSE(await(service.getBundle()).data->membership);
    devserver::grantMembership(server.backend(), server.user("alice"), devserver::membershipOffers[0]);
    const auto membership = await(service.getBundle()).data->membership;
    ASSERT_TRUE(membership && membership->active);
    EXPECT_GT(membership->expireAt, Clock::now().addDays(29));
}

TEST_F(MembershipServiceTest, APurchaseIsSentInItsExactForm)
{
    constexpr auto path = "POST /wallet/v2/membership/purchase";
    refuse(path, 400, "不认识的原因");
    const auto refusal = await(membershipServiceProvider().purchase(
        {.id = 1, .durationDays = 30, .price = 30}, "r", "123456", "a\"b"));
    EXPECT_EQ(membershipServerMessage(refusal.message), "Check your wallet history before retrying.");
    answer(path, {});
    await(membershipServiceProvider().purchase({.id = 2, .price = 9.9, .offerRevision = "v"}, "r", "123456",
                                               ""));

    const auto requests = server.requests(path);
    ASSERT_THAT(requests, SizeIs(2));
    // The whole-number price goes out as 30.0, and the empty offer revision is left out.
    EXPECT_EQ(requests[0].body, R"({"plan_id":1,"price":30.0,"duration_days":30,"request_id":"r",)"
                                R"("pay_password":"123456","accepted_agreement":"a\"b"})");
    EXPECT_TRUE(requests[1].body.startsWith(R"({"plan_id":2,"offer_revision":"v","price":9.9,)"));
}

} // namespace
} // namespace jorvex
