/*
 * Checks how posts, comments, pages and notices are built from server JSON, and how ages are
 * worded for display. Posts go through a strict reader, where a missing field takes a default and
 * a wrong type usually throws JsonError. Notices are read more leniently, so that one poor time
 * does not cost the list. The like and age tests need no JSON: withLike works on a Moment set up
 * by hand, and relativeTime gets its present moment as an argument, so its results do not depend
 * on the clock.
 */
#include "core/async/Clock.h"
#include "core/i18n/RelativeTime.h"
#include "core/network/ApiConfig.h"
#include "core/services/moments/Moment.h"
#include "core/services/moments/MomentService.h"
#include "support/Testing.h"

namespace jorvex {
namespace {

Moment parsed(const QByteArray& text)
{
    return Moment::fromJson(Json::parse(text));
}

TEST(MomentRecords, AnAlmostEmptyPostTakesEveryDefault)
{
    // The default for createdAt is the present moment, so the clock has to stand still between
    // reading the post and comparing. The checks are EXPECTs, which carry on after a failure, so
    // the reset below is still reached and later tests do not inherit the frozen time.
    Clock::freeze(QDateTime(QDate(2026, 3, 7), QTime(12, 0)));
    const auto moment = parsed(R"({"id": 7})");
    EXPECT_EQ(moment.id, "7");
    EXPECT_EQ(moment.userName, "");
    EXPECT_EQ(moment.contentType, MomentContentType::text);
    EXPECT_EQ(moment.visibility, MomentVisibility::publicAudience);
    EXPECT_EQ(moment.status, 1);
    EXPECT_EQ(moment.likeCount, 0);
    EXPECT_FALSE(moment.isLiked);
    EXPECT_TRUE(moment.mediaUrls.isEmpty());
    EXPECT_FALSE(moment.selectedContacts);
    EXPECT_EQ(moment.createdAt, Clock::now());
    Clock::reset();
}

TEST(MomentRecords, ReadsCodesLooselyAndTypesStrictly)
{
    // An unknown number such as 9 falls back to the public audience and does not throw.
    EXPECT_EQ(parsed(R"({"visibility": 9})").visibility, MomentVisibility::publicAudience);
    EXPECT_EQ(parsed(R"({"visibility": 4})").visibility, MomentVisibility::privateAudience);
    // content_type is the lenient field: a number sent as text falls back to the text type,
    // whereas the visibility "4" in the list below throws.
    EXPECT_EQ(parsed(R"({"content_type": "3"})").contentType, MomentContentType::text);
    EXPECT_EQ(parsed(R"({"content_type": 3})").contentType, MomentContentType::video);
    // An empty avatar must stay empty and not become an address. Qt treats a null and an empty
    // QString as equal, so this does not tell the two apart.
    EXPECT_EQ(parsed(R"({"user_avatar": ""})").userAvatar, QString());

    for (const auto* wrong : {R"({"like_count": "5"})", R"({"media_urls": [1]})", R"({"created_at": "soon"})",
                              R"({"is_liked": 1})", R"({"visibility": "4"})", R"([])"})
        EXPECT_THROW(parsed(wrong), JsonError) << wrong;
}

TEST(MomentRecords, MediaFromTheServerAreAddressesOnItsOrigin)
{
    const auto moment = parsed(R"({"media_urls": ["/uploads/a.jpg", "", "file:///etc/passwd"]})");
    ASSERT_EQ(moment.mediaUrls.size(), 3);
    EXPECT_EQ(moment.mediaUrls[0], ApiConfig::getMediaUrl("/uploads/a.jpg"));
    // The empty entry keeps its place, so positions still match the server's list.
    EXPECT_EQ(moment.mediaUrls[1], "");
    // A file address ends up under the server's origin, so the result no longer names a local
    // file.
    EXPECT_TRUE(moment.mediaUrls[2].startsWith(ApiConfig::origin())) << moment.mediaUrls[2].toStdString();
}

TEST(MomentRecords, WritesOnlyWhatAPublishSends)
{
    const auto json = parsed(R"({"id": 3, "visibility": 3, "content_type": 2, "like_count": 4})").toJson();
    EXPECT_EQ(json["visibility"].toInt(), 3);
    EXPECT_EQ(json["content_type"].toInt(), 2);
    // The id and the like count are read from the server but are not the client's to set, so
    // toJson leaves them out.
    EXPECT_FALSE(json.contains("id"));
    EXPECT_FALSE(json.contains("like_count"));
}

TEST(MomentRecords, ACommentChecksTheRepliesItDoesNotKeep)
{
    EXPECT_EQ(MomentComment::fromJson(Json::parse(R"({"id": 1, "replies": [{"id": 2}]})")).id, "1");
    // A fault in one nested reply fails the whole comment, not just that reply.
    EXPECT_THROW(MomentComment::fromJson(Json::parse(R"({"replies": [{"like_count": "x"}]})")), JsonError);
}

TEST(MomentRecords, APageRemembersHowManyRowsCame)
{
    const auto page = MomentPage::fromJson(Json::parse(R"({"list": [{"id": 1}, {"id": 2}], "total": 40})"));
    // rawCount is the length of the list in this reply, whereas total is the number the server
    // states, here 2 rows against 40.
    EXPECT_EQ(page.rawCount, 2);
    EXPECT_EQ(page.total, 40);
    EXPECT_TRUE(MomentPage::fromJson(Json::parse("{}")).moments.isEmpty());
}

TEST(MomentRecords, ALikeMovesTheServersCountByOneWithinItsRange)
{
    const struct {
        qint64 count;
        // isLiked is the state before and liked the state asked for. The count moves when the two
        // differ: 3 becomes 4 or 2, and asking for a like that is already there leaves it at 3.
        bool isLiked, liked;
        qint64 expected;
    } cases[] = {
        {3, false, true, 4},
        {3, true, false, 2},
        {3, true, true, 3},
        {0, true, false, 0},
        {std::numeric_limits<qint64>::max(), false, true, std::numeric_limits<qint64>::max()},
        {-5, true, false, 0},
        {std::numeric_limits<qint64>::min(), true, false, 0},
    };
    for (const auto& [count, isLiked, liked, expected] : cases) {
        Moment moment;
        moment.likeCount = count;
        moment.isLiked = isLiked;
        // withLike returns a changed copy. Its count is held between 0 and the largest qint64: a
        // plain step of one would overflow at either end of the type, and a negative count from a
        // server becomes 0 after an unlike.
        const auto changed = moment.withLike(liked);
        EXPECT_EQ(changed.likeCount, expected) << count << " " << liked;
        EXPECT_EQ(changed.isLiked, liked);
    }
}

TEST(MomentRecords, ANoticeWhoseTimeDoesNotReadShowsItsTextAndKeepsTheListWhole)
{
    const auto notices = momentList<MomentNotice>(Json::parse(R"({"list": [
        {"type": "like", "id": 3, "created_at": "yesterday"},
        {"type": "received_comment", "id": 4, "created_at": 17},
        {"type": "received_reply", "id": 5}]})"));
    ASSERT_EQ(notices.size(), 3);
    // An unreadable text is shown as it came, whereas a number or a missing time leaves nothing to
    // show. In a Moment, a text such as "soon" throws instead.
    EXPECT_EQ(notices[0].timeAgo(), "yesterday");
    EXPECT_EQ(notices[1].timeAgo(), "");
    EXPECT_EQ(notices[2].timeAgo(), "");
}

TEST(RelativeTime, CountsDownFromJustNowToTheDate)
{
    const QDateTime now(QDate(2026, 3, 30), QTime(12, 0));
    const struct {
        // A negative value lies in the future, as when the server's clock runs ahead; it reads as
        // just now.
        qint64 secondsAgo;
        // The default rule counts weeks up to day 29 and turns to the date on day 30. With weeks
        // off, the date already starts on day 7.
        RelativeTimeRule rule;
        AppLanguage language;
        // Units are rounded down: 61 minutes are 1h, 6 days and 23 hours are 6d, and 29 days are
        // 4w. Thirty days before 30 March 2026 is 28 February.
        QString text;
    } cases[] = {
        {59, {}, AppLanguage::en, "Just now"},
        {-3600, {}, AppLanguage::en, "Just now"},
        {5 * 60, {}, AppLanguage::zhCN, "5分钟前"},
        {5 * 60, {.spacedInChinese = true}, AppLanguage::zhTW, "5 分鐘前"},
        {61 * 60, {}, AppLanguage::en, "1h ago"},
        {3 * 86400, {}, AppLanguage::zhCN, "3天前"},
        {8 * 86400, {}, AppLanguage::en, "1w ago"},
        {29 * 86400, {}, AppLanguage::en, "4w ago"},
        {30 * 86400, {}, AppLanguage::en, "2/28"},
        {8 * 86400, {.weeks = false}, AppLanguage::zhCN, "3月22日"},
        {7 * 86400, {.weeks = false, .dashedDate = true}, AppLanguage::zhCN, "3-23"},
        {6 * 86400 + 23 * 3600, {.weeks = false, .dashedDate = true}, AppLanguage::en, "6d ago"},
        {4 * 60, {.justNowBelow = std::chrono::minutes(5)}, AppLanguage::en, "Just now"},
    };
    for (const auto& [secondsAgo, rule, language, text] : cases)
        EXPECT_EQ(relativeTime(now.addSecs(-secondsAgo), now, rule, language), text) << secondsAgo;
}

} // namespace
} // namespace jorvex
