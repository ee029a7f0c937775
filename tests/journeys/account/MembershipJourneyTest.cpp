/*
 * Buys a membership through the page and checks the server's wallet, above all when the answer to
 * a payment is lost. The fixture funds alice's wallet and pay() runs the purchase up to the pin,
 * so the tests differ in what they script the server to answer before it and in what they expect
 * after it. The last test checks the rules that turn plans and limits into colours, titles and
 * lines of text.
 */
#include "features/settings/membership/MembershipOffers.h"
#include "journeys/account/AccountJourney.h"
#include "support/window/Browser.h"
#include "tools/devserver/model/Wallets.h"

namespace jorvex {
namespace {

class MembershipJourney : public AccountJourney {
protected:
    static constexpr auto pin = "135790";

    // Amounts are in hundredths, grouped to show it: 100'00 is the ¥100.00 on the page, and a plan
    // at 30 leaves 70'00.
    MembershipJourney() { server.fundWallet("alice", 100'00, pin); }

    // Read from the server's wallet, so it tells whether money moved even when the client never
    // got an answer.
    qint64 balance()
    {
        return server.backend().state<devserver::Wallets>().of(server.userId("alice")).balance;
    }

    // Must start on the membership page. It returns once the pin dialog has gone, so what the
    // caller looks for next is the outcome on the page.
    void pay()
    {
        click("membershipAgree");
        click("membershipCheckout");
        item("closePin");
        type(pin);
        waitUntilGone("closePin");
    }
};

TEST_F(MembershipJourney, AMonthPaidFromTheWalletShowsTheBadgeAndALostReplyNeverPaysTwice)
{
    signIn("alice");
    click("rail > " + localized("nav_self"));
    click("meMenu > My membership");
    item("MembershipPage > Not a member");
    item("MembershipPage > Balance ¥100.00");
    // The service writes a plan's benefits in the interface's language.
    item("plan-1 > Membership badge");
    screenshots("membership");

    // The server takes the money, and every answer to it, retries too, is lost on the way.
    server.faults().dropAnswer("POST /wallet/v2/membership/purchase", devserver::Faults::always);
    pay();
    item("Debit not confirmed. Check My wallet before paying again.");
    // One price of 30'00 has gone, however many times the client repeated the request.
    EXPECT_EQ(balance(), 70'00);
    // Cleared before the second pay(), whose answer has to arrive this time.
    server.faults().clear();

    // The same attempt again is answered as the first was, and moves no money.
    pay();
    item("Membership active");
    EXPECT_EQ(balance(), 70'00);
    // Waited for, because the signed-in user's record may change later than the message on the
    // page.
    EXPECT_EVENTUALLY(authServiceProvider().user()->premiumType, "vip");
    item("MembershipPage > VIP · Valid until*");

    // The badge beside her name on her card.
    router().show({"Jorvex.Settings/SettingsPage"});
    EXPECT_EVENTUALLY(item("mine-name").property("mark").toString(), "VIP");
    item("mine-name > membershipMark");
    screenshots("membership-badge");
}

TEST_F(MembershipJourney, AnUnresolvedDebitSendsToTheWalletBeforeAnotherAttempt)
{
    signIn("alice");
    router().push("/membership");
    server.faults().dropAnswer("POST /wallet/v2/membership/purchase", devserver::Faults::always);
    pay();
    item("Debit not confirmed. Check My wallet before paying again.");
    server.faults().clear();
    // Taken after the first attempt and its retries, so an equal count later proves that the
    // second pay() sent no purchase at all.
    const auto purchases = server.requestCount("POST /wallet/v2/membership/purchase");

    // Opened again, the page makes a new attempt, which waits for the first to be resolved.
    click("back");
    router().push("/membership");
    pay();
    // The pin is still asked for, since pay() ran to its end; the refusal comes after it and
    // before any request.
    item("Check the pending payment in My wallet first.");
    EXPECT_EQ(server.requestCount("POST /wallet/v2/membership/purchase"), purchases);
    screenshots("membership-pending-debit");
    click("My wallet");
    awaitLocation("/wallet");
}

TEST_F(MembershipJourney, AMembershipNoLongerOfferedShowsItsBenefitsAndTheSharedLimits)
{
    const QJsonObject plan{{"id", 1}, {"name", "VIP"}, {"tier", "vip"}, {"price", 30}, {"duration_days", 30}};
    // The current plan has id 7 while the list offers only id 1, so no card can show its benefits
    // and the page lists them apart. The features mix a text with the number 2, which must appear
    // as text, and a limit of -1 reads Unlimited.
    const QJsonObject unlisted{{"membership", QJsonObject{{"active", true},
                                                          {"plan_id", 7},
                                                          {"plan_name", "Founder"},
                                                          {"features", QJsonArray{"Early stickers", 2}}}},
                               {"plans", QJsonArray{plan}},
                               {"agreement_url", "https://jorvex.example/membership-terms"},
                               {"can_purchase", true},
                               {"shared_limits", QJsonObject{{"pinned_chats", -1}, {"owned_channels", 5}}}};
    server.faults().answerWith("GET /wallet/membership", unlisted);
    signIn("alice");
    router().push("/membership");
    item("MembershipPage > Founder");
    EXPECT_THAT(texts("membershipCurrentBenefits"),
                ElementsAre("Current benefits", "Early stickers", "2",
                            "Renewal is unavailable. Your membership remains active."));
    EXPECT_THAT(texts("membershipSharedLimits"), ElementsAre("Limits shared by both tiers", "Pinned chats",
                                                             "Unlimited", "Channels owned", "5"));
    item("MembershipPage > Switch plans after expiry");
    screenshots("membership-unlisted");

    // Refreshing shows what the server offers now: the plan is listed again, so its card says it all.
    server.faults().answerWith(
        "GET /wallet/membership",
        devserver::merged(unlisted, {{"plans", QJsonArray{}}, {"membership", QJsonValue()}}));
    // This answer has no plans and a null membership but keeps the other fields, so the benefits
    // go while the shared limits stay.
    click("membershipRefresh");
    item("MembershipPage > No plans available");
    EXPECT_FALSE(shows("membershipCurrentBenefits > Current benefits"));
    item("membershipSharedLimits > Unlimited");
    // The scripted answers are used up, so this refresh brings the server's own state: alice has
    // no membership, plan-1 is offered and no shared limits are shown.
    click("MembershipPage > Refresh plans");
    item("MembershipPage > Not a member");
    ASSERT_EVENTUALLY(shows("plan-1"), true);
    EXPECT_FALSE(shows("membershipSharedLimits > Unlimited"));

    // Has to exist before the click, since it collects the addresses that are opened.
    const Browser browser;
    click("MembershipPage > Membership terms");
    EXPECT_THAT(browser.opened, ElementsAre("https://jorvex.example/membership-terms"));
}

TEST(MembershipOffers, ColourTitleAndBenefitsFollowThePlans)
{
    const auto plan = [](qint64 id, QString name, QString tier = "vip") {
        return MembershipPlan{.id = id, .name = name, .tier = tier};
    };
    // A number in the name counts, in either case and with or without a space: VIP 5 with 0 gives
    // 3, and vip2 with 3 gives 1, so the result is not just the second argument.
    EXPECT_EQ(membershipColorIndex(plan(1, "VIP 5"), 0), 3);
    EXPECT_EQ(membershipColorIndex(plan(1, "vip2"), 3), 1);
    EXPECT_EQ(membershipColorIndex(plan(1, "VIP 4"), 6), 2);
    EXPECT_EQ(membershipColorIndex(plan(1, "Gold"), 5), 1);

    // Two plans share the name Gold, so the second is told apart by its tier. Alone in its list,
    // the first keeps the bare name.
    const QList<MembershipPlan> golds{plan(1, "Gold"), plan(2, "Gold", "super")};
    EXPECT_EQ(membershipPlanTitle(golds[1], golds), "Super · Gold");
    EXPECT_EQ(membershipPlanTitle(golds[0], {golds[0]}), "Gold");

    // The limit of 500 members is already among the written features, so no line is added for it,
    // while the 20 groups get a line in front. Once owned_groups is a shared limit, that line is
    // left out too.
    auto limited = plan(3, "VIP");
    limited.groupMaxMembers = 500;
    limited.groupCreationLimit = 20;
    limited.features = {"群人数上限：500人", "Stickers"};
    EXPECT_EQ(membershipBenefits(limited, {}),
              (QStringList{"Groups owned: 20", "群人数上限：500人", "Stickers"}));
    EXPECT_EQ(membershipBenefits(limited, {.sharedLimits = {{"owned_groups", 5}}}),
              (QStringList{"群人数上限：500人", "Stickers"}));

    // Only https with a host passes: the second address has the right scheme but nothing between
    // its slashes.
    for (const auto* address : {"http://jorvex.example/terms", "https:///terms", "", "ftp://x"})
        EXPECT_FALSE(isAcceptableAgreement(address)) << address;
    EXPECT_TRUE(isAcceptableAgreement("https://jorvex.example/terms"));

    using Lines = QList<std::pair<QString, QString>>;
    // The lines have an order of their own, as pinned chats come first although channels were
    // given first.
    EXPECT_EQ(sharedLimitLines({.sharedLimits = {{"owned_channels", 5}, {"pinned_chats", -1}}}),
              (Lines{{"Pinned chats", "Unlimited"}, {"Channels owned", "5"}}));
    EXPECT_EQ(sharedLimitLines({.sharedLimits = {{"owned_groups", 3}}}), (Lines{{"Groups owned", "3"}}));
    EXPECT_EQ(sharedLimitLines({}), Lines());
}

} // namespace
} // namespace jorvex
