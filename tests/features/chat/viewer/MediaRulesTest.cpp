/*
 * Checks the small rules for media and cards in a chat: the size of a preview box, the text of a
 * duration, whether a media path means a local file, and what an invite or a contact card may
 * contain. Each test calls a rule directly and compares its answer.
 */
#include "features/chat/attachments/ChatMedia.h"
#include "features/chat/cards/IdentityCards.h"
#include "support/server/ServerTest.h"

namespace jorvex {
namespace {

using MediaRules = ServerTest;

TEST_F(MediaRules, TheBoxFollowsTheRatioWithinItsLimits)
{
    // The ratio gives way to the limits: 176 wide at 3 to 1 would be about 59 high, but the height
    // stops at 88. The last argument selects the limits, so a ratio of 0.3 gives 88 by 222 or 100
    // by 176.
    EXPECT_EQ(ChatMedia::boxSize(400, 3, true), QSizeF(176, 88));
    EXPECT_EQ(ChatMedia::boxSize(400, 0.3, true), QSizeF(88, 222));
    EXPECT_EQ(ChatMedia::boxSize(400, 0.3, false), QSizeF(100, 176));
    EXPECT_EQ(ChatMedia::boxSize(300, 1, true), QSizeF(146, 146));
    EXPECT_EQ(ChatMedia::boxSize(1000, 1, true), QSizeF(200, 200));
}

TEST_F(MediaRules, ALengthIsRoundedToTheSecond)
{
    EXPECT_EQ(ChatMedia::formatDuration(59'499), "0:59");
    // 59.5 seconds round up to 60 and carry into the minutes. There is no hour field, so 3,700
    // seconds read 61:40.
    EXPECT_EQ(ChatMedia::formatDuration(59'500), "1:00");
    EXPECT_EQ(ChatMedia::formatDuration(3'700'000), "61:40");
}

TEST_F(MediaRules, OnlyTheUsersOwnMessageCanShowALocalFile)
{
    // The path names a file on this machine, yet in a received message it must be treated as
    // remote. Only the change to an outgoing message makes it local.
    MessageItem photo{.type = MessageItemType::image, .mediaUrl = "/home/alice/secret.png"};
    EXPECT_TRUE(ChatMedia::source(photo).isRemote());
    photo.isOutgoing = true;
    EXPECT_EQ(ChatMedia::source(photo), MediaReference::localFile(photo.mediaUrl));
}

TEST_F(MediaRules, ACardCarriesAValidTokenOrThePublicNameOfAContact)
{
    EXPECT_EQ(groupInviteToken("group:a-B_9"), QString("a-B_9"));
    // Refused are a missing prefix, an empty token, a foreign character, a trailing line break and
    // 101 characters. The line break has its own case because $ in a regular expression can match
    // just before it.
    for (const QString& payload :
         QStringList{"a", "group:", "group:a.b", "group:a\n", "group:" + QString(101, 'a')})
        EXPECT_FALSE(groupInviteToken(payload)) << payload.toStdString();

    // The name equals the remark, which is the user's private label for the contact. The card must
    // carry the username instead.
    const auto card = publicCard({.id = "7", .name = "Landlord", .remark = "Landlord", .username = "bob"});
    EXPECT_EQ(card, (ContactCardInfo{.userId = "7", .nickname = "bob", .username = "bob"}));
}

} // namespace
} // namespace jorvex
