/*
 * Checks how a person is drawn: the default avatar colours, the initial, the name colours, the
 * membership ring and mark, and the animated badges. The plain tests call the palette and style
 * functions directly with texts. The others build views in the scene's window and judge them by
 * pixels, by properties or by the state of their animations, and the avatar's pictures come from a
 * test server whose answers can be held back or spoiled.
 */
#include "Scene.h"
#include "shared/people/DefaultAvatarPalette.h"
#include "shared/people/PersonStyle.h"

namespace jorvex {
namespace {

using People = SceneTest;

TEST(AvatarPalette, TheServersPaletteCountsOnlyWhenItIsWhollyValid)
{
    // Both the name " ABC " and an empty name reach this pair, so it is also what a rejected
    // server palette falls back to below.
    const QList<QColor> fourthBuiltIn{"#B8AADF", "#7B67AD"};
    const QString line = "#111111, #aBcDeF\n";
    EXPECT_EQ(DefaultAvatarPalette::colorsFor("", " ABC "), fourthBuiltIn);
    EXPECT_EQ(DefaultAvatarPalette::colorsFor(line.repeated(5), ""), QList<QColor>({"#111111", "#abcdef"}));
    // Five lines are accepted above, while four are too few and eleven too many. A line with three
    // colours or with a digit that is not hexadecimal rejects the whole text, including its five
    // good lines.
    for (const auto& text :
         {line.repeated(4), line.repeated(11), line.repeated(5) + "#111111,#222222,#333333",
          line.repeated(5) + "#11111g,#222222"})
        EXPECT_EQ(DefaultAvatarPalette::colorsFor(text, ""), fourthBuiltIn);
}

TEST(PersonStyle, ReadsNamesColoursAndPlans)
{
    EXPECT_EQ(PersonStyle::initial(""), "?");
    // This emoji is several code points held together by a joiner. Cutting after the first would
    // show a different picture.
    EXPECT_EQ(PersonStyle::initial("👩‍🚀 ada"), "👩‍🚀");

    EXPECT_EQ(PersonStyle::nameColors("bg:3,name:12"), QList<QColor>({"#50B6C5", "#5B9EE1"}));
    // A number above the range is clamped to 15, a value that is no number gives one default
    // colour, and a space after the comma yields no colours at all.
    EXPECT_EQ(PersonStyle::nameColors("name:99"), PersonStyle::nameColors("name:15"));
    EXPECT_EQ(PersonStyle::nameColors("name:x"), QList<QColor>{"#3390EC"});
    EXPECT_THAT(PersonStyle::nameColors("bg:3, name:1"), IsEmpty());

    // Each row holds a plan's type, its ring and its mark. Case and outer spaces do not matter,
    // and a monthly plan has a mark but no ring.
    const std::array<QString, 3> plans[] = {{"ANNUAL", "yearly", "VIP"},
                                            {"SVIP season", "quarterly", "SVIP"},
                                            {"monthly", "", "VIP"},
                                            {" Free", "", ""}};
    for (const auto& [type, ring, mark] : plans) {
        EXPECT_EQ(PersonStyle::ringPlan(type), ring);
        EXPECT_EQ(PersonStyle::membershipMark(type), mark);
    }
}

TEST_F(People, ABrokenAvatarShowsItsInitialAndIsRepairedOnce)
{
    const auto path = hosted("avatars", "a.png", encodedPicture({200, 200}, Qt::red));
    // The first download brings bytes that are no picture, and it is held so that the placeholder
    // can be seen before it arrives.
    server.faults().answerWith("GET /uploads/*", devserver::Response::raw(200, "broken"));
    server.faults().hold("GET /uploads/*");
    auto& avatar = create("AvatarView { name: 'abc'; size: 100 }", {{"avatar", path}});

    ASSERT_EVENTUALLY(server.faults().heldCount(), Eq(1));
    EXPECT_NEAR(frame().pixelColor(5, 5).hue(), QColor("#B8AADF").hue(), 3);
    server.faults().release();
    EXPECT_EVENTUALLY(colorAt(50, 50), Eq("#ff0000"));

    // The next view has the picture in its first frame.
    create("AvatarView { x: 100; size: 100 }", {{"avatar", path}});
    EXPECT_EQ(colorAt(150, 50), "#ff0000");
    // One spoiled download and one repair. The second view adds none, because it takes the picture
    // from memory.
    EXPECT_EQ(downloads().size(), 2);

    // The text "null" counts as having no avatar, so the coloured placeholder returns.
    avatar.setProperty("avatar", "null");
    EXPECT_NEAR(frame().pixelColor(5, 5).hue(), QColor("#B8AADF").hue(), 3);
}

TEST_F(People, TheRingMakesRoomSmoothlyOnlyWhenAMembershipComesOrGoes)
{
    auto& member = create("AvatarView { name: 'Ada'; size: 40; premiumType: 'Yearly' }");
    // A view created with a membership has its full inset at once. Only a later change is
    // animated, which is why the values read straight after a change below are still on their way.
    EXPECT_EQ(member.property("inset").toReal(), 3);

    auto& avatar = create("AvatarView { name: 'Bo'; size: 40 }");
    avatar.setProperty("premiumType", "Yearly");
    EXPECT_LT(avatar.property("inset").toReal(), 3);
    EXPECT_EVENTUALLY(avatar.property("inset").toReal(), Eq(3));
    avatar.setProperty("premiumType", "");
    EXPECT_GT(avatar.property("inset").toReal(), 0);
    EXPECT_EVENTUALLY(avatar.property("inset").toReal(), Eq(0));
}

TEST_F(People, ALongNameGivesWayToItsMark)
{
    auto& name = create(
        "ColoredNameView { width: 80; name: 'W'.repeat(30); nicknameColor: 'name:10'; premiumType: 'svip' }");
    const auto* mark = name.findChild<QQuickItem*>("membershipMark");
    ASSERT_TRUE(mark);
    // The mark's right edge must lie within the view's 80 pixels and near their end: the long name
    // is cut short, not the mark pushed out.
    EXPECT_THAT(mark->mapToScene({mark->width(), 0}).x(), AllOf(Gt(60), Le(80)));
}

TEST_F(People, MembershipMovesOnlyInSight)
{
    auto& views = create(R"(Column {
        readonly property real pulse: card.v
        AvatarView { name: "Ada"; premiumType: "Yearly" }
        OfficialBadge {}
        PremiumCard { id: card; width: 150; premiumType: "yearly"; colors: ["gold", "navy"]; EmojiStatusBadge { emoji: "🦊" } }
        PremiumContainer { width: 150; height: 20; premiumType: "warning" }
    })");
    EXPECT_EVENTUALLY(views.property("pulse").toDouble(), Gt(0));

    // The window is 200 high, so this moves the whole column out of sight without hiding or
    // destroying it.
    views.setProperty("y", 500);
    const auto isStill = [&] {
        return std::ranges::none_of(views.findChildren<QObject*>(), [](const QObject* part) {
            return part->inherits("QQuickNumberAnimation") && part->property("running").toBool();
        });
    };
    // The animations stop a little later, not within the move. Finding them still running also
    // proves that the search sees them, without which the next check could pass on an empty list.
    EXPECT_FALSE(isStill());
    EXPECT_EVENTUALLY(isStill(), IsTrue());
}

} // namespace
} // namespace jorvex
