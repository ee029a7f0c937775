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
