#include "features/moments/MomentActions.h"
#include "core/i18n/AppLanguage.h"

namespace jorvex {
namespace {

QStringList keysOf(const QList<MobileAction>& actions)
{
    QStringList keys;
    for (const auto& action : actions)
        keys << action.key;
    return keys;
}

TEST(MomentActions, TheAuthorAndEveryoneElseAreOfferedTheirOwnActions)
{
    using enum MomentActionPlace;
    const struct {
        bool own;
        bool isPrivate;
        MomentActionPlace place;
        QStringList keys;
    } cases[] = {
        {true, false, feedSheet, {"private", "delete"}},
        {true, true, feedSheet, {"delete"}},
        {true, true, detail, {"delete"}},
        // The menu at the pointer offers "Set Private" even for a private post.
        {true, true, feedMenu, {"private", "delete"}},
        {false, false, feedSheet, {"hide", "block", "report"}},
        {false, true, feedMenu, {"hide", "block", "report"}},
    };
    for (const auto& [own, isPrivate, place, keys] : cases)
        EXPECT_EQ(keysOf(MomentActions::entries(own, isPrivate, place)), keys)
            << own << isPrivate << int(place);

    const auto menu = MomentActions::entries(false, false, feedMenu);
    EXPECT_TRUE(menu.last().destructive) << "the menu draws a report in red";
    EXPECT_FALSE(MomentActions::entries(false, false, feedSheet).last().destructive);
    EXPECT_TRUE(MomentActions::entries(true, false, feedSheet).last().destructive) << "delete";
}

TEST(MomentActions, AReportIsMadeInTheWordsTheUserPicked)
{
    setCurrentLanguage(AppLanguage::en);
    EXPECT_EQ(MomentActions::reportReasons(MomentActionPlace::feedSheet),
              (QStringList{"Spam or Ads", "Explicit or Inappropriate", "Sensitive Political Content",
                           "Illegal Content", "Harassment or Abuse", "Other"}));
    EXPECT_EQ(MomentActions::reportReasons(MomentActionPlace::detail),
              MomentActions::reportReasons(MomentActionPlace::feedSheet));
    EXPECT_EQ(MomentActions::reportReasons(MomentActionPlace::feedMenu),
              (QStringList{"Explicit or Inappropriate", "Illegal or Violating Rules", "Scam or Fraud",
                           "Harassment or Abuse", "Other"}));
    setCurrentLanguage(AppLanguage::zhTW);
    EXPECT_EQ(MomentActions::reportReasons(MomentActionPlace::feedMenu).at(2), "詐騙資訊");
    EXPECT_EQ(MomentActions::blockedAuthorText("Bob"), "已封鎖 Bob 的動態");
    setCurrentLanguage(AppLanguage::en);
    EXPECT_EQ(MomentActions::blockedAuthorText("Bob"), "Blocked Bob's moments");
}

TEST(MomentActions, TheMenuAtThePointerStaysInsideTheWindow)
{
    const QSizeF window(1000, 800);
    const struct {
        QPointF pointer;
        QPointF place;
    } cases[] = {
        {{500, 100}, {420, 100}}, {{30, 100}, {16, 100}},   // never closer than 16 to the left
        {{990, 100}, {804, 100}},                           // nor to the right
        {{950, 499}, {804, 499}}, {{500, 700}, {420, 540}}, // near the bottom it opens above the pointer
    };
    for (const auto& [pointer, place] : cases)
        EXPECT_EQ(MomentActions::menuPlace(pointer, window), place) << pointer.x() << "," << pointer.y();
}

} // namespace
} // namespace jorvex
