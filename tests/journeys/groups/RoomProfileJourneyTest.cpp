#include "support/journey/Journey.h"

#include <QClipboard>
#include <QGuiApplication>

namespace jorvex {
namespace {

class RoomProfile : public Journey {};

} // namespace

TEST_F(RoomProfile, TheGroupHeaderOpensTheGroupsInformationWithItsMembersAndOwnSettings)
{
    server.as("bob").createGroup("Hikers", {"alice", "carol"});
    signIn("alice");
    openChat("Hikers");
    click("chatMore");
    item("GroupProfilePage > groupName");
    item("GroupProfilePage > Hikers");
    // The creator owns it.
    item("GroupProfilePage > groupOwner");
    item("GroupProfilePage > groupMute");
    screenshots("group-profile");
    click("groupProfileBack");
    EXPECT_EVENTUALLY(shows("GroupProfilePage"), testing::IsFalse());
}

TEST_F(RoomProfile, AChannelHeaderOpensItsInformationAndALinklessChannelSharesNothing)
{
    const auto channel = server.as("bob").createChannel("Trail news", {"alice"});
    signIn("alice");
    openChat("Trail news");
    QGuiApplication::clipboard()->setText("kept");
    router().push(makeAddress({"channel", channel, "profile"}, {{"name", "Trail news"}}));
    item("ChannelProfilePage > channelName");
    item("ChannelProfilePage > Unsubscribe");
    screenshots("channel-profile");
    click("channelShare");
    item("This channel has no link to share");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "kept");
}

} // namespace jorvex

namespace jorvex {

TEST_F(RoomProfile, AMemberSetsANicknameAndShowsTheGroupsQrCode)
{
    const auto group = server.as("bob").createGroup("Hikers", {"alice", "carol"});
    signIn("alice");
    router().push(makeAddress({"group", group, "profile"}, {{"name", "Hikers"}}));
    click("groupNickname");
    type("Trail boss");
    click("Save");
    EXPECT_EVENTUALLY(server.chat(group).findMember(server.userId("alice"))->nickname, "Trail boss");
    item("GroupProfilePage > Trail boss");

    click("groupQrCode");
    item("groupQrCode");
    screenshots("group-qr");
    EXPECT_EQ(item("GroupQrView").property("groupCode").toString(), group);
}

} // namespace jorvex
