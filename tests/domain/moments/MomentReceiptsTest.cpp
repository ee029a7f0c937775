/*
 * Checks the read marks of moment notices, which are kept in the preferences of an account. A mark
 * is one id for each kind of notice, and a notice is unread when its id lies above the mark.
 */
#include "domain/moments/MomentReceipts.h"
#include "core/utils/Preferences.h"
#include "support/Testing.h"

namespace jorvex {
namespace {

MomentNotice notice(const QString& type, qint64 id)
{
    // Only the type and the id matter to the marks; the other fields keep their defaults.
    MomentNotice notice;
    notice.type = type;
    notice.id = id;
    return notice;
}

class MomentReceiptsTest : public ContainerTest {};

TEST_F(MomentReceiptsTest, AMarkCoversEveryOlderNoticeOfItsKindAndNeverGoesDown)
{
    AccountPreferences alice(preferencesProvider(), "alice");
    MomentReceipts receipts(alice);
    // The highest id of each kind becomes its mark: 9 for likes, 3 for comments. So like 7 is read
    // though it was not in the list, and like 10 is new.
    EXPECT_TRUE(receipts.markRead({notice("like", 5), notice("like", 9), notice("received_comment", 3)}));
    EXPECT_FALSE(receipts.unread(notice("like", 7)));
    EXPECT_TRUE(receipts.unread(notice("like", 10)));
    EXPECT_FALSE(receipts.unread(notice("received_reply", 3))) << "replies share the comments' mark";
    EXPECT_TRUE(receipts.unread(notice("received_comment", 4)));

    // Succeeds without lowering the mark from 9 to 4.
    EXPECT_TRUE(receipts.markRead({notice("like", 4)}));
    EXPECT_FALSE(receipts.unread(notice("like", 9)));
    EXPECT_TRUE(receipts.unread(notice("like", 0))) << "a notice without an id stays new";

    EXPECT_FALSE(receipts.hidden(notice("like", 9))) << "reading hides nothing";
    EXPECT_TRUE(receipts.hide({notice("like", 12)}));
    // Hiding like 12 also covers the older like 11, which was above the read mark of 9.
    EXPECT_FALSE(receipts.unread(notice("like", 11)));

    AccountPreferences bob(preferencesProvider(), "bob");
    EXPECT_TRUE(MomentReceipts(bob).unread(notice("like", 1))) << "another account keeps its own marks";
}

} // namespace
} // namespace jorvex
