/*
 * Walks through a group's member list: paging through a crowd, its order, roles and muting, adding
 * and removing people, requests to join, and actions whose answer gets lost. Most tests set up the
 * group and the contacts directly on the server, sign in and act through the page, then check both
 * the page and the server. listedIds reads the list's model, whereas expectInOrder compares places
 * on the screen. showRow brings a far row into view, which has to happen before it can be clicked.
 */
#include "features/profile/room/GroupMemberList.h"
#include "support/journey/Journey.h"
#include "tools/devserver/CrowdGroup.h"
#include "tools/devserver/model/Contacts.h"

namespace jorvex {
namespace {

class GroupMembers : public Journey {
protected:
    /// A group of 450 that alice owns, with bob as an admin and carol as a member.
    QString crowd()
    {
        auto& chat = devserver::addCrowdGroup(server.backend(), "Trail Club", server.userId("alice"),
                                              {server.userId("bob"), server.userId("carol")}, 450);
        chat.member(server.userId("bob")).role = devserver::Role::admin;
        return chat.uuid;
    }

    /// The member list, in the server's order.
    QStringList listedIds()
    {
        // Reads the model behind the view and not the items on screen, so members who are scrolled
        // out of sight are counted too.
        auto* rows =
            qobject_cast<QAbstractItemModel*>(item("memberList").property("model").value<QObject*>());
        QStringList ids;
        for (int row = 0; row < rows->rowCount(); ++row)
            ids.append(rows->data(rows->index(row, 0), Qt::UserRole).value<MemberRow>().id);
        return ids;
    }

    void openMembers(const QString& group)
    {
        router().push(makeAddress({"group", group, "profile"}, {{"name", "Trail Club"}}));
        click("seeAllMembers");
        item("memberList");
    }

    /// Whether the targets show in this order from top to bottom.
    void expectInOrder(const QString& list, const QStringList& names)
    {
        // Starts below zero so that a first item at the very top passes. The comparison is strict,
        // so two names at the same height fail.
        qreal above = -1;
        for (const auto& name : names) {
            const auto top = rectOf(list + " > " + name).top();
            EXPECT_GT(top, above) << name.toStdString();
            above = top;
        }
    }

    void showRow(int row)
    {
        // The view creates only the rows near the visible part, so a far row has no item to click
        // until the view has been moved to it.
        QMetaObject::invokeMethod(&item("memberList"), "positionViewAtIndex", Q_ARG(int, row),
                                  Q_ARG(int, 0 /* ListView.Beginning */));
    }
};

} // namespace

TEST_F(GroupMembers, TheOwnerPagesToTheEndAndTheAdminItMakesMutesMembersButNotAdmins)
{
    const auto group = crowd();
    signIn("alice");
    openMembers(group);
    item("Group members (450)");
    item("memberList > Alice");
    screenshots("group-members");

    for (int pages = 1; pages < 3; ++pages) {
        // The button for more stands after the last row, so that row is brought up first. The
        // first round ends with 400 members and the second with 450, after which the button is
        // gone.
        showRow(int(listedIds().size()) - 1);
        click("loadMoreMembers");
        EXPECT_EVENTUALLY(listedIds().size(), pages < 2 ? 400 : 450);
    }
    EXPECT_FALSE(shows("loadMoreMembers"));
    const auto ids = listedIds();
    // A set drops duplicates, so 450 here means that nobody was listed twice where two pages meet.
    EXPECT_EQ(QSet<QString>(ids.begin(), ids.end()).size(), 450);

    // Member 430 becomes an admin; Carol, whom the new admin manages below, is near the top.
    const int row = 429;
    // Row 429 counts from zero. It lies beyond the first 400, so it is there only because the last
    // page has been loaded.
    const auto chosen = ids.at(row);
    showRow(row);
    click("member_" + chosen);
    // The note of the change stays until it is seen, however long the list then takes to be read again.
    Clock::freeze();
    click("Set as Admin");
    item("Updated role: Admin");
    Clock::reset();
    EXPECT_EVENTUALLY(server.chat(group).roleOf(chosen), devserver::Role::admin);
    // The list was read again from the server, every page of it, and shows the badge.
    EXPECT_EVENTUALLY(listedIds().size(), 450);

    auto& admin = server.backend().accounts().user(chosen);
    // The members of the crowd were not made with the password that the tests sign in with, so
    // this one is given it before the switch.
    admin.setPassword(server.password());
    switchTo(admin.username);
    openMembers(group);
    click("memberList > member_" + server.userId("bob"));
    // Bob is an admin as well, and one admin is not offered to mute another.
    EXPECT_FALSE(shows("Mute"));
    press(Qt::Key_Escape);
    // Carol is far down the list; the server finds her.
    fill("memberSearch", "carol");
    EXPECT_EVENTUALLY(listedIds(), testing::ElementsAre(server.userId("carol")));
    click("memberList > member_" + server.userId("carol"));
    item("Remove from Group");
    screenshots("member-actions");
    click("Mute");
    screenshots("member-mute-durations");
    click("1 hour");
    item("Muted Carol for 1 hr");
    // The note alone would only show what the client believes; the server has to count her as
    // muted too.
    EXPECT_TRUE(server.chat(group).findMember(server.userId("carol"))->isMutedNow());

    switchTo("carol");
    openChat("Trail Club");
    item("You have been muted*");
}

TEST_F(GroupMembers, TheOwnerAndAdminsComeFirstAndEveryoneElseAsTheyJoined)
{
    const auto group = crowd();
    // This hiker joined after Carol but becomes an admin, which must lift the row above hers.
    const auto lateAdmin = server.backend().accounts().findByName("hiker003")->uuid;
    server.chat(group).member(lateAdmin).role = devserver::Role::admin;
    signIn("alice");
    openMembers(group);
    // Alice owns the group, and Bob and Hiker 003 are its admins. The rest follow as they joined:
    // Carol first, then the hikers without the one who moved up.
    expectInOrder("memberList",
                  {"Alice", "Bob", "Hiker 003", "Carol", "Hiker 001", "Hiker 002", "Hiker 004"});
}

TEST_F(GroupMembers, TheAddMembersSheetAndTheCardPickerListContactsAsTheContactsTabDoes)
{
    auto& contacts = server.backend().state<devserver::Contacts>();
    for (const auto& [username, name] : {std::pair{"zhangwei", "张伟"},
                                         {"bella", "Bella Adams"},
                                         {"david", "David Adams"},
                                         {"anna", "安娜"},
                                         {"nine", "9lives"}}) {
        server.backend().accounts().addUser(username, name, server.password());
        contacts.befriend(server.userId("alice"), server.userId(username));
    }
    // Carol already has an account and only needs the friendship, unlike the people added in the
    // loop.
    contacts.befriend(server.userId("alice"), server.userId("carol"));
    const auto group = server.as("alice").createGroup("Hikers", {"bob"});
    // Chinese names are sorted by their reading: 安娜 (An) stands under A and 张伟 (Zhang) under Z,
    // with the name that starts with a digit last. Bob is missing because he is in the group but
    // not among Alice's contacts.
    const QStringList book{"安娜", "Bella Adams", "Carol", "David Adams", "张伟", "9lives"};
    signIn("alice");
    openChat("Hikers");
    click("composerTools");
    click("Contact card");
    expectInOrder("identityCardPicker", book);
    press(Qt::Key_Escape);
    waitUntilGone("identityCardPicker");

    router().push(makeAddress({"group", group, "profile"}, {{"name", "Hikers"}}));
    click("addMembersTile");
    expectInOrder("people", book);
}

TEST_F(GroupMembers, AnAdminAddsAContactAndRemovesAMemberFromThePicker)
{
    const auto group = server.as("bob").createGroup("Hikers", {"alice"});
    server.chat(group).member(server.userId("alice")).role = devserver::Role::admin;
    auto& contacts = server.backend().state<devserver::Contacts>();
    contacts.befriend(server.userId("alice"), server.userId("carol"));
    // Bob is made a contact too, so that his absence from the picker can only come from his being
    // a member already.
    contacts.befriend(server.userId("alice"), server.userId("bob"));
    signIn("alice");
    router().push(makeAddress({"group", group, "profile"}, {{"name", "Hikers"}}));
    click("addMembersTile");
    // Bob is in the group already.
    item("people > Carol");
    EXPECT_FALSE(shows("people > Bob"));
    click("people > Carol");
    screenshots("add-members");
    // The number on the button is the number of people chosen.
    click("Add (1)");
    item("Added 1 member");
    EXPECT_EVENTUALLY(server.chat(group).findMember(server.userId("carol")), testing::NotNull());

    click("removeMembersTile");
    item("Remove members");
    // Only those below an admin are offered: not the owner, not the admin herself.
    EXPECT_FALSE(shows("memberList > member_" + server.userId("bob")));
    click("memberList > member_" + server.userId("carol"));
    screenshots("member-remove-picker");
    click("Remove");
    item("Removed \"Carol\" from the group");
    EXPECT_EVENTUALLY(server.chat(group).findMember(server.userId("carol")), testing::IsNull());
    // The removal is checked twice: above on the server, and here in the list that is still open.
    EXPECT_EVENTUALLY(shows("memberList > member_" + server.userId("carol")), testing::IsFalse());
}

} // namespace jorvex

namespace jorvex {

TEST_F(GroupMembers, ARequestToJoinCountsOnTheOwnersBadgeAndApprovingLetsHerIn)
{
    const auto group = server.as("alice").createGroup("Hikers", {"bob"});
    // The group can be found and joined by anyone, but joining only leaves a request. The next
    // line checks this, since without it there would be nothing to approve.
    server.chat(group).isPublic = server.chat(group).joinApproval = true;
    EXPECT_TRUE(server.as("carol").post("/chat/" + group + "/join").data()["requires_approval"].toBool());
    signIn("alice");
    openMembers(group);
    EXPECT_EVENTUALLY(textOf("joinRequestsCell > joinRequestBadge"), "1");
    screenshots("join-request-badge");
    click("joinRequestsCell");
    item("joinRequestList > Carol");
    screenshots("join-requests");
    // The asterisk stands for the rest of the button's name; with a single request pending, only
    // one button can match.
    click("approve_*");
    item("Request approved");
    item("No pending requests");
    EXPECT_TRUE(server.chat(group).findMember(server.userId("carol")));
    press(Qt::Key_Escape);
    // Back on the members' page, the badge goes and Carol's row comes without the page being
    // opened again.
    EXPECT_EVENTUALLY(shows("joinRequestBadge"), testing::IsFalse());
    EXPECT_EVENTUALLY(shows("memberList > Carol"), testing::IsTrue());

    switchTo("carol");
    // Carol can open the conversation only if the approval has really made it hers.
    openChat("Hikers");
}

} // namespace jorvex

namespace jorvex {

TEST_F(GroupMembers, AnActionThatGetsNoAnswerSaysSoInItsOwnWords)
{
    const auto group = server.as("alice").createGroup("Hikers", {"bob"});
    signIn("alice");
    router().push(makeAddress({"group", group, "profile"}, {{"name", "Hikers"}}));
    click("seeAllMembers");
    // The connection breaks before an answer comes: whether it took, the client cannot know.
    server.faults().dropAnswer("POST /chat/" + group + "/mute", 10);
    click("memberList > member_" + server.userId("bob"));
    click("Mute");
    click("10 minutes");
    // The text names the action that failed; the transfer below must bring its own text and not
    // this one.
    item("Failed to mute member. Please try again.");

    // A separate fault, as this action goes to another address than the muting above.
    server.faults().dropAnswer("POST /chat/" + group + "/transfer-owner", 10);
    click("memberList > member_" + server.userId("bob"));
    click("Transfer Ownership");
    item("Transfer ownership to \"Bob\"? You will become a regular member.");
    screenshots("member-transfer");
    click("Transfer");
    item("Failed to transfer ownership. Please try again.");
}

} // namespace jorvex
