/*
 * Checks the rules behind the profile and room pages: the words for ages, counts and sizes, what a
 * role may do, and which ids and links are accepted. Many tests run a table of inputs and results,
 * with rows on both sides of a limit. The first group shares a fixture because its functions take
 * their words from the app's current language, while later ones pass the language where the words
 * depend on it. Ages are measured against a fixed "now", so the results do not change with the day
 * of the run.
 */
#include "features/profile/ProfileRules.h"
#include "core/network/ApiConfig.h"
#include "features/profile/MediaListPageState.h"
#include "features/profile/room/ChannelProfilePageState.h"
#include "shared/attachments/AttachmentService.h"
#include "support/live/LiveTest.h"

namespace jorvex {
namespace {

class ProfileRules : public testing::Test {
protected:
    // The language outlives a test, so it is set before and after each one: a test that switches
    // to Chinese leaves English behind, even if an assertion ends it early.
    ProfileRules() { setCurrentLanguage(AppLanguage::en); }
    ~ProfileRules() override { setCurrentLanguage(AppLanguage::en); }

    const QDateTime now = QDateTime(QDate(2026, 3, 9), QTime(12, 0));
};

TEST_F(ProfileRules, TheStatusSaysHowLongAgoTheUserWasSeen)
{
    // Loading comes first, and an unknown state gives dots. Ages are cut to whole units, so 59 min
    // 59 s is "59 min" and 6 days 23 hours is "6 d"; from seven days on no number is given. A time
    // 30 s ahead counts as just now.
    const struct {
        bool loading;
        std::optional<bool> online;
        QDateTime lastSeen;
        QString text;
    } cases[] = {
        {true, std::nullopt, {}, "Loading..."},
        {false, std::nullopt, {}, "..."},
        {false, true, {}, "online"},
        {false, false, {}, "offline"},
        {false, false, now.addSecs(30), "just now online"},
        {false, false, now.addSecs(-(59 * 60 + 59)), "59 min ago online"},
        {false, false, now.addSecs(-60 * 60), "1 hr ago online"},
        {false, false, now.addSecs(-(6 * 86400 + 23 * 3600)), "6 d ago online"},
        {false, false, now.addDays(-7), "long time ago"},
    };
    for (const auto& [loading, online, lastSeen, text] : cases)
        EXPECT_EQ(profileOnlineStatus(loading, online, lastSeen, now), text) << text.toStdString();
    setCurrentLanguage(AppLanguage::zhCN);
    EXPECT_EQ(profileOnlineStatus(false, false, now.addSecs(-300), now), "5分钟前在线");
}

TEST_F(ProfileRules, AProfileRefusesATextOfAnotherTypeButTakesIdsOfAny)
{
    const auto record = ProfileRecord::fromJson(jsonObject(
        R"({"id": 42, "user_id": 7, "short_id": 100002, "nickname": null, "status": 1, "avatar": "",
            "last_seen": "2026-03-09T11:00:00Z"})"));
    EXPECT_EQ(record.id, "42");
    EXPECT_EQ(record.userId, "7");
    EXPECT_EQ(record.shortId, "100002");
    // Null and an empty text both end up as no value, so code that reads a record has one case to
    // handle.
    EXPECT_EQ(record.nickname, std::nullopt);
    EXPECT_EQ(record.avatar, std::nullopt);
    EXPECT_TRUE(record.isOnline);
    EXPECT_TRUE(record.lastSeen.isValid());
    // A number is taken as an id but not as a name: it throws instead of becoming "5". So does a
    // body that is no object.
    EXPECT_THROW(ProfileRecord::fromJson(jsonObject(R"({"nickname": 5})")), JsonError);
    EXPECT_THROW(ProfileRecord::fromJson(Json(QJsonValue("text"))), JsonError);
}

TEST_F(ProfileRules, SharedTextKeepsEmptyMiddleLinesAndTrimsTheEnd)
{
    // The four values have a line each. Two empty ones in the middle leave three breaks between
    // Bob and Baker, while empty ones at the end vanish. A label appears only with its value.
    EXPECT_EQ(contactShareText("Bob", "", "", "Baker"), "Bob\n\n\nBaker");
    EXPECT_EQ(contactShareText("Bob", "", "", ""), "Bob");
    EXPECT_EQ(contactShareText("Bob", "100002", "bob", ""), "Bob\nJorvex ID 100002\nUsername @bob");
}

TEST_F(ProfileRules, NamesOfMarksAloneDrawNothing)
{
    // Accents need a letter to sit on: forty alone draw nothing, while one after an "e" does not
    // stop the "e" from counting.
    EXPECT_FALSE(drawsSomething(QString(40, QChar(0x0301))));
    EXPECT_FALSE(drawsSomething(" \u200B "));
    EXPECT_TRUE(drawsSomething("e\u0301"));
    EXPECT_TRUE(drawsSomething("张三"));
}

TEST_F(ProfileRules, CommonGroupAvatarsLieUnderTheApiHost)
{
    // They take the media rule that every other picture takes.
    const auto host = ApiConfig::origin();
    EXPECT_EQ(ApiConfig::getMediaUrl("/uploads/a.png"), host + "/uploads/a.png");
    EXPECT_EQ(ApiConfig::getMediaUrl("files/a.png"), host + "/files/a.png");
    EXPECT_EQ(ApiConfig::getMediaUrl("https://cdn/a.png"), "https://cdn/a.png");
    // Starting with "http" does not make a path a full address: this one names a folder and goes
    // under the host.
    EXPECT_EQ(ApiConfig::getMediaUrl("http_files/a.png"), host + "/http_files/a.png");
    EXPECT_EQ(commonGroupMembers(1), "1 member");
    setCurrentLanguage(AppLanguage::zhCN);
    EXPECT_EQ(commonGroupMembers(3), "3 位成员");
}

// Durations drop the part of a second, so 65,999 ms is 1:05 and not 1:06. Sizes go up in steps of
// 1024, so 1536 bytes are 1.5 KB.
TEST_F(ProfileRules, MediaListsFormatTheirSizesDurationsDatesAndIcons)
{
    // Voice and video durations come in milliseconds: an 8-second clip is no two-hour film.
    EXPECT_EQ(mediaDuration(65'999), "1:05");
    EXPECT_EQ(mediaDuration(8'000), "0:08");
    EXPECT_EQ(formatFileSize(1023), "1023 B");
    EXPECT_EQ(formatFileSize(1536), "1.5 KB");
    EXPECT_EQ(formatFileSize(5 * 1024 * 1024), "5.0 MB");
    EXPECT_EQ(formatFileSize(1073741824), "1.0 GB");
    // Dates grow with distance: the time on the same day, month and day within the year, the full
    // date before that. Thirty days before 9 March 2026 is 7 February.
    EXPECT_EQ(mediaDate(now.addSecs(-3600), now), "11:00");
    EXPECT_EQ(mediaDate(now.addDays(-30), now), "02-07");
    EXPECT_EQ(mediaDate(now.addYears(-1), now), "2025-03-09");
    EXPECT_EQ(mediaFileIcon("archive.TAR.GZ"), "insert_drive_file");
    EXPECT_EQ(mediaFileIcon("Report.PDF"), "picture_as_pdf");
    EXPECT_EQ(mediaFileIcon(""), "insert_drive_file");
}

} // namespace
} // namespace jorvex

namespace jorvex {

TEST(RoomRules, SubscriberCountsShortenFromTenThousandByLanguage)
{
    // English counts in thousands and Chinese in ten thousands, so 12345 is 12.3k or 1.2万. English
    // has no larger unit: 2.5 million stays 2500.0k.
    const struct {
        qint64 count;
        AppLanguage language;
        QString text;
    } cases[] = {
        {0, AppLanguage::en, "0"},           {9999, AppLanguage::en, "9999"},
        {12345, AppLanguage::en, "12.3k"},   {12345, AppLanguage::zhCN, "1.2万"},
        {10000, AppLanguage::zhTW, "1.0万"}, {2500000, AppLanguage::en, "2500.0k"},
    };
    for (const auto& [count, language, text] : cases)
        EXPECT_EQ(subscriberCountText(count, language), text) << count;
}

} // namespace jorvex

#include "features/profile/room/MemberRules.h"

namespace jorvex {

TEST(RoomRules, TheMemberSheetOffersWhatTheViewersRoleAllowsOverTheMembers)
{
    using enum ChatRole;
    // The order of the keys counts as well. An owner may act on admins and members, an admin on
    // plain members alone. The profile entry depends on profilesOpen and not on rank, so a plain
    // member with closed profiles gets an empty sheet.
    const struct {
        ChatRole viewer, member;
        bool muted, profilesOpen;
        QStringList keys;
    } cases[] = {
        {owner, owner, false, true, {"profile"}},
        {owner, admin, false, true, {"profile", "transfer", "removeAdmin", "mute", "remove"}},
        {owner, member, true, false, {"transfer", "setAdmin", "unmute", "remove"}},
        {admin, owner, false, true, {"profile"}},
        {admin, admin, false, true, {"profile"}},
        {admin, member, false, true, {"profile", "mute", "remove"}},
        {admin, member, false, false, {"mute", "remove"}},
        {member, member, false, false, {}},
    };
    // Inside the loop, member is the row's second role and hides the enumerator of the same name.
    for (const auto& [viewer, member, muted, open, keys] : cases)
        EXPECT_EQ(memberActionKeys(viewer, member, muted, open), keys) << int(viewer) << int(member);
}

TEST(RoomRules, PickingModesListOnlyMembersBelowAViewerWhoMayAct)
{
    using Mode = GroupMemberAction;
    using Role = ChatRole;
    // To remove someone, the viewer must be an admin or owner and rank above them; a plain member
    // gets no one, not even a Role::none. Picking admins is for the owner, who also sees those who
    // are admins already. Without an action the owner is listed too.
    const struct {
        Mode action;
        Role viewer, member;
        bool listed;
    } cases[] = {
        {Mode::remove, Role::admin, Role::member, true}, {Mode::remove, Role::admin, Role::admin, false},
        {Mode::remove, Role::owner, Role::admin, true},  {Mode::remove, Role::member, Role::none, false},
        {Mode::admin, Role::admin, Role::member, false}, {Mode::admin, Role::owner, Role::admin, true},
        {Mode::admin, Role::owner, Role::owner, false},  {Mode::none, Role::member, Role::owner, true},
    };
    for (const auto& [action, viewer, member, listed] : cases)
        EXPECT_EQ(listedForAction(action, viewer, member), listed)
            << int(action) << int(viewer) << int(member);
    EXPECT_EQ(groupMemberActionOf("remove"), Mode::remove);
    // An unknown word falls back to no action, which gives the plain list.
    EXPECT_EQ(groupMemberActionOf("owner"), Mode::none);
}

TEST(RoomRules, AMuteSaysItsLengthInItsLargestWholeUnit)
{
    // The rest below the largest unit is dropped: 1439 minutes are 23 hours and 59 minutes, shown
    // as 23 hr. Zero means no end.
    const struct {
        int minutes;
        AppLanguage language;
        QString words;
    } cases[] = {
        {0, AppLanguage::en, "permanently"}, {10, AppLanguage::en, "10 min"},
        {60, AppLanguage::en, "1 hr"},       {1439, AppLanguage::en, "23 hr"},
        {1440, AppLanguage::en, "1 day(s)"}, {10080, AppLanguage::en, "7 day(s)"},
        {0, AppLanguage::zhCN, "永久"},      {60, AppLanguage::zhTW, "1小時"},
        {10080, AppLanguage::zhCN, "7天"},
    };
    for (const auto& [minutes, language, words] : cases)
        EXPECT_EQ(muteDurationWords(minutes, language), words) << minutes;
}

} // namespace jorvex

#include "features/profile/room/RoomEditRules.h"

namespace jorvex {

TEST(RoomRules, APublicIdKeepsItsCharactersAndWantsALetterFirstAndFiveToThirtyTwo)
{
    EXPECT_EQ(publicIdInput("trail-club.2026"), "trailclub2026");
    EXPECT_EQ(publicIdInput(QString(40, 'a')).size(), 32);
    // An empty id is accepted even where one was saved, and the saved id passes even if it breaks
    // the rules, as "1abcde" does, so an unchanged form is no error.
    const struct {
        QString text, saved;
        bool accepted;
    } cases[] = {
        {"", "old_id", true},          {"abcd", "", false},        {"abcde", "", true},
        {"1abcde", "", false},         {"1abcde", "1abcde", true}, {QString(32, 'a'), "", true},
        {QString(33, 'a'), "", false},
    };
    for (const auto& [text, saved, accepted] : cases)
        EXPECT_EQ(publicIdProblem(text, saved).isEmpty(), accepted) << qPrintable(text);
}

TEST(RoomRules, ASettingIsWrittenAloneAndReadBackFromTheChat)
{
    for (const auto& key : roomSettingKeys) {
        const auto body = roomSettingUpdate(key, true).toJson();
        EXPECT_EQ(body.keys(), QStringList{key});
        EXPECT_TRUE(body[key].toBool()) << qPrintable(key);
    }
    Chat chat;
    chat.canSendMedia = false;
    // The result is optional, so comparing it with false also proves that a value is there:
    // nullopt would not be equal.
    EXPECT_EQ(roomSetting(chat, "can_send_media"), false);
    // A switch that the server does not offer confirms nothing.
    EXPECT_EQ(roomSetting(chat, "online_count_hidden"), std::nullopt);
    EXPECT_EQ(roomSetting(chat, "anything"), std::nullopt);
}

} // namespace jorvex

#include "features/profile/room/GroupQrViewState.h"

namespace jorvex {

TEST(RoomRules, TheExportedCodeIsThreePixelsAPointWithAWhiteBorder)
{
    QImage modules(21, 21, QImage::Format_RGB32);
    modules.fill(Qt::black);
    // 227 points at 3 pixels make 681. The code gets 621 of them, which leaves 30 on each side, so
    // pixel 29 is the last of the border and 340 the middle of the picture.
    const auto picture = qrExportPicture(modules, 227);
    EXPECT_EQ(picture.size(), QSize(681, 681));
    // The quiet border is white, the modules black and whole: 621 / 21 leaves 29 pixels a module.
    EXPECT_EQ(picture.pixelColor(29, 29), QColor(Qt::white));
    EXPECT_EQ(picture.pixelColor(340, 340), QColor(Qt::black));
    EXPECT_TRUE(qrExportPicture({}, 227).isNull());
}

} // namespace jorvex

#include "features/profile/room/OfficialAnnouncementPageState.h"

namespace jorvex {

TEST(RoomRules, AnnouncementsSayTheirDayAndAge)
{
    const QDateTime now(QDate(2026, 3, 9), QTime(12, 0));
    // The year appears only when it differs from that of now. A date with an empty time starts at
    // midnight, so the last three rows test the day alone.
    const struct {
        QDateTime time;
        AppLanguage language;
        QString day;
    } days[] = {
        {now.addSecs(-3600), AppLanguage::en, "Today"},
        {now.addDays(-1), AppLanguage::zhCN, "昨天"},
        {QDateTime(QDate(2026, 3, 7), {}), AppLanguage::en, "3/7"},
        {QDateTime(QDate(2023, 3, 7), {}), AppLanguage::en, "2023/03/07"},
        {QDateTime(QDate(2023, 3, 7), {}), AppLanguage::zhTW, "2023年3月7日"},
    };
    for (const auto& [time, language, day] : days)
        EXPECT_EQ(announcementDay(time, now, language), day) << qPrintable(day);
    // A negative number is a time still to come, which reads as just now. At seven days the age
    // gives way to the date: 9 March less 7 is 03/02.
    const struct {
        qint64 secondsAgo;
        QString age;
    } ages[] = {
        {59, "Just now"},
        {-30, "Just now"},
        {59 * 60, "59m ago"},
        {23 * 3600, "23h ago"},
        {6 * 86400 + 23 * 3600, "6d ago"},
        {7 * 86400, "03/02 12:00"},
    };
    for (const auto& [secondsAgo, age] : ages)
        EXPECT_EQ(announcementAge(now.addSecs(-secondsAgo), now, AppLanguage::en), age) << secondsAgo;
    EXPECT_EQ(announcementAge(now.addSecs(-300), now, AppLanguage::zhCN), "5分钟前");
}

} // namespace jorvex

#include "features/profile/room/JoinRequestsPageState.h"

namespace jorvex {

TEST(RoomRules, ARequestSaysHowLongItHasWaited)
{
    const QDateTime now(QDate(2026, 3, 9), QTime(12, 0));
    // Sixty-one minutes are cut to 1 hr, and from seven days on the date stands without a time.
    // English keeps "days" even for one.
    const struct {
        qint64 secondsAgo;
        AppLanguage language;
        QString age;
    } cases[] = {
        {59, AppLanguage::en, "Just now"},        {-300, AppLanguage::en, "Just now"},
        {59 * 60, AppLanguage::en, "59 min ago"}, {61 * 60, AppLanguage::en, "1 hr ago"},
        {86400, AppLanguage::en, "1 days ago"},   {6 * 86400 + 23 * 3600, AppLanguage::zhTW, "6天前"},
        {7 * 86400, AppLanguage::en, "3/2"},      {7 * 86400, AppLanguage::zhCN, "3月2日"},
    };
    for (const auto& [secondsAgo, language, age] : cases)
        EXPECT_EQ(joinRequestAge(now.addSecs(-secondsAgo), now, language), age) << secondsAgo;
}

} // namespace jorvex

namespace jorvex {

TEST(RoomRules, AChannelSharesItsShortLinkElseItsInvitationAndCountsRequestsInFullWidth)
{
    // The short link needs a username that is not blank and an https site, and a slash at the end
    // of the site is not doubled. Otherwise the invitation is used, trimmed, and without one the
    // link is empty.
    const struct {
        QString username, invite, site, link;
    } cases[] = {
        {"trail_news", "tok", "https://jorvex.example/", "https://jorvex.example/trail_news"},
        {" ", "tok", "https://jorvex.example", "tok"},
        // A site of another kind is no place to send people to.
        {"trail_news", " tok ", "http://jorvex.example", "tok"},
        {"", "", "https://jorvex.example", ""},
    };
    for (const auto& [username, invite, site, link] : cases)
        EXPECT_EQ(channelShareLink(username, invite, site), link) << username.toStdString();

    EXPECT_EQ(pendingCountText(0), "");
    EXPECT_EQ(pendingCountText(1), "（1）");
    EXPECT_EQ(pendingCountText(99), "（99）");
    EXPECT_EQ(pendingCountText(100), "（99+）");
}

} // namespace jorvex
