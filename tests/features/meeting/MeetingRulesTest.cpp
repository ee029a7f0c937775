#include "core/i18n/LanguageNotifier.h"
#include "features/meeting/MeetingHostTools.h"
#include "features/meeting/MeetingInviteSheetState.h"
#include "features/meeting/MeetingPageState.h"
#include "support/Testing.h"

namespace jorvex {
namespace {

TEST(MeetingRules, AServersTextIsShownInTheInterfacesWords)
{
    const FallbackTexts fallback{"加入会议失败", "加入會議失敗", "Failed to join meeting"};
    const std::pair<QString, QString> cases[] = {
        {"  ", "Failed to join meeting"},
        {"The Meeting Is Full", "Meeting capacity reached"},
        {"会议人数已满", "Meeting capacity reached"},
        {"join approval pending", "Request submitted. Waiting for host approval."},
        {"Room closed", "Room closed"},
        {"某个未知的错误", "Failed to join meeting"},
    };
    for (const auto& [message, shown] : cases)
        EXPECT_EQ(friendlyMeetingError(message, fallback), shown) << message.toStdString();
}

class MeetingTexts : public ContainerTest {};

TEST_F(MeetingTexts, AChineseTextThatNothingTranslatesReachesOnlyReadersOfSimplifiedChinese)
{
    const FallbackTexts fallback{"加载会议失败", "載入會議失敗", "Failed to load meeting"};
    const std::pair<AppLanguage, QString> cases[] = {
        {AppLanguage::zhCN, "会议不存在"},
        {AppLanguage::zhTW, "載入會議失敗"},
        {AppLanguage::en, "Failed to load meeting"},
    };
    for (const auto& [language, shown] : cases) {
        languageProvider().setLanguage(language);
        EXPECT_EQ(friendlyMeetingError("会议不存在", fallback), shown) << int(language);
    }
}

TEST(MeetingRules, InviteCandidatesAreMembersTheMeetingDoesNotListYet)
{
    MeetingDetail detail;
    for (const auto* id : {"joined", "left", "kicked", "invited"})
        detail.participants << MeetingParticipant{.userId = id};
    QList<ChatMember> members;
    for (const auto* id : {"me", "joined", "new-1", "", "left", "kicked", "invited", "new-2"})
        members << ChatMember{.userId = id};
    QStringList ids;
    for (const auto& member : meetingInviteCandidates(members, detail, "me"))
        ids << member.userId;
    EXPECT_EQ(ids, (QStringList{"new-1", "new-2"}));
}

TEST(MeetingRules, TheInviteSearchLooksAtNicknameAndLoginName)
{
    const struct {
        QString nickname, username, search;
        bool matches;
    } cases[] = {
        {"Carol", "carol7", "", true}, {"Carol", "carol7", " CAR ", true}, {"Carol", "carol7", "ol7", true},
        {"", "dave", "dav", true},     {"Carol", "carol7", "bob", false},
    };
    for (const auto& [nickname, username, search, matches] : cases)
        EXPECT_EQ(meetingInviteMatches(nickname, username, search), matches) << search.toStdString();
}

TEST(MeetingRules, ACandidateWithoutAShowableLoginNameSaysSo)
{
    const std::pair<QString, QString> cases[] = {
        {" carol7 ", "Username @carol7"},
        {"", "No username"},
        {"null", "No username"},
        {"8f14e45f-ceea-467f-a0e6-9b2c0f1d7a33", "No username"},
    };
    for (const auto& [username, line] : cases)
        EXPECT_EQ(meetingInviteUsernameLine(username), line) << username.toStdString();
}

} // namespace
} // namespace jorvex
