/*
 * Checks how an entry of the block list is read from JSON, how the server's "already blocked"
 * replies are told from real failures, and how the list follows the server. What is known of a
 * user is true, false or nothing at all, and a failed check must leave it at nothing. The live
 * tests act as alice and take bob as the one who is blocked.
 */
#include "domain/people/BlockList.h"
#include "support/live/LiveTest.h"

#include <QSignalSpy>

namespace jorvex {
namespace {

TEST(BlockedUser, ReadsEitherIdAndFallsBackToTheUsername)
{
    const auto user = BlockedUser::fromJson(jsonObject(R"({"id": 7, "blocked_user_id": 42, "username": "bob",
                                                           "nickname": "", "avatar": ""})"));
    // The entry has an id of its own, apart from that of the blocked user; both numbers are turned
    // into text. An empty nickname gives way to the username, and an empty avatar counts as none.
    EXPECT_EQ(user.id, "7");
    EXPECT_EQ(user.userId, "42");
    EXPECT_EQ(user.displayName, "bob");
    EXPECT_EQ(user.avatar, std::nullopt);
    // A nickname that is a number makes the whole entry unreadable, while an id of a wrong type,
    // below, only comes out empty.
    EXPECT_THROW(BlockedUser::fromJson(jsonObject(R"({"nickname": 3})")), JsonError);
    // An entry's id of an odd type names nobody, as a profile's does, and costs no more than that entry.
    EXPECT_EQ(BlockedUser::fromJson(jsonObject(R"({"id": true, "user_id": {"n": 1}})")).userId, "");
}

TEST(BlockedUser, KnowsWhenTheServerSaysItIsDoneAlready)
{
    const struct {
        const char* message;
        bool already;
    } cases[] = {
        {"该用户已在黑名单中", true}, {"你已经屏蔽该用户了", true}, {"User ALREADY Blocked", true},
        {"already a friend", false},  {"加入黑名单失败", false},    {"", false},
    };
    // A reply has to speak of both the block and its being there already. "already a friend" lacks
    // the first and "加入黑名单失败", a failure to add, lacks the second. Upper and lower case are
    // treated alike.
    for (const auto& [message, already] : cases)
        EXPECT_EQ(saysAlreadyBlocked(QString::fromUtf8(message)), already) << message;
}

class BlockListTest : public LiveTest {
protected:
    static BlockList& blocks() { return blockListProvider(); }

    // The base class is constructed before this member, so `server` is ready to be used here.
    Actor bob = server.as("bob");
};

TEST_F(BlockListTest, BlocksChecksAndUnblocksAnnouncingEachChangeOnce)
{
    const QSignalSpy changes(&blocks(), &BlockList::changed);
    EXPECT_EQ(await(blocks().check(bob.id())).data, false);
    EXPECT_TRUE(await(blocks().block(bob.id())).isSuccess());
    // The server refuses a second time; the list holds him either way.
    EXPECT_TRUE(await(blocks().block(bob.id())).isSuccess());
    EXPECT_EQ(await(blocks().check(bob.id())).data, true);

    EXPECT_TRUE(await(blocks().load()).isSuccess());
    ASSERT_EQ(blocks().users().size(), 1);
    EXPECT_EQ(blocks().users()[0].displayName, "Bob");
    // The user leaves the loaded list at once, without another `load`, and is then known as not
    // blocked, which is more than unknown.
    EXPECT_TRUE(await(blocks().unblock(bob.id())).isSuccess());
    EXPECT_TRUE(blocks().users().isEmpty());
    EXPECT_EQ(blocks().known(bob.id()), false);
    // Six calls succeeded but only three signals came: a call that changes nothing, such as the
    // second block, stays silent.
    EXPECT_EQ(changes.size(), 3);
}

TEST_F(BlockListTest, AnUnknownAnswerIsNoneAndAnIdStaysOneSegment)
{
    refuse("/user/blocked/check", 500);
    // Neither a failure nor an answer without the field may be read as "not blocked", so there is
    // no value.
    EXPECT_EQ(await(blocks().check(bob.id())).data, std::nullopt);
    answer("/user/blocked/check", {});
    EXPECT_EQ(await(blocks().check(bob.id())).data, std::nullopt);
    // A blank id fails in the client with its own code.
    EXPECT_EQ(await(blocks().check(" ")).code, clientFailureCode);

    EXPECT_FALSE(await(blocks().unblock("..")).isSuccess());
    // Under /user/blocked/, "../me" would lead to /user/me, so the id must not be joined to the
    // path as it stands.
    EXPECT_FALSE(await(blocks().unblock("../me")).isSuccess());
    EXPECT_EQ(server.requestCount("/user/me"), 0);
}

TEST_F(BlockListTest, ABlockOnAnotherDeviceReachesThisOne)
{
    const QSignalSpy changes(&blocks(), &BlockList::changed);
    blocks();
    // Alice's other device: the block is posted past this client, which learns of it from the
    // event alone.
    server.as("alice").post("/user/blocked", {{"user_id", bob.id()}});
    receiveEvents();
    EXPECT_EQ(blocks().known(bob.id()), true);
    EXPECT_EQ(changes.size(), 1);
}

} // namespace
} // namespace jorvex
