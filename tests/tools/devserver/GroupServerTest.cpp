/*
 * Tests the group endpoints of the development server by acting as three users and comparing what
 * each is answered, what events each receives and what the server then holds. Alice usually
 * creates the group and so owns it, Bob is a member who is sometimes made an admin, and Carol is
 * often the outsider. Most checks build on the ones before them: a refused request must leave the
 * state as it was for the next step to come out right.
 */
#include "support/server/ServerTest.h"
#include "tools/devserver/CrowdGroup.h"

namespace jorvex {
namespace {

class GroupServer : public ServerTest {
protected:
    QJsonArray membersPage(const Actor& actor, const QString& group, int page)
    {
        return actor.get(QString("/chat/%1/members?page=%2&page_size=200").arg(group).arg(page))
            .data()["list"]
            .toArray();
    }

    // Looks through Alice's eyes, so she must be in the group, and only at the first page of up to
    // 200 members. Gives -1 for a user who is not found there.
    int roleOf(const QString& group, const QString& userId)
    {
        for (const auto& row : membersPage(alice, group, 1)) {
            if (row.toObject()["user_id"].toString() == userId)
                return row.toObject()["role"].toInt();
        }
        return -1;
    }

    const Actor alice = server.as("alice");
    const Actor bob = server.as("bob");
    const Actor carol = server.as("carol");
};

TEST_F(GroupServer, RolesAreSentOnTheRequestsScaleAndAnsweredOnTheRecordsScale)
{
    const auto group = alice.createGroup("Team", {"bob", "carol"});
    const auto role = "/chat/" + group + "/members/" + bob.id() + "/role";
    EXPECT_EQ(carol.put(role, {{"role", 1}}).code(), 403);
    // A request knows 0 for a member and 1 for an admin, while the records hold 1 for a member, 2
    // for an admin and 3 for the owner. Sending the record's 2 is therefore refused, and sending 1
    // reads back as 2 below.
    EXPECT_EQ(alice.put(role, {{"role", 2}}).code(), 400);
    EXPECT_EQ(alice.put(role, {{"role", 1}}).code(), 0);
    EXPECT_EQ(roleOf(group, bob.id()), 2);
    EXPECT_THAT(server.eventsFor("carol", "chat_update"), Not(IsEmpty()));

    // The new admin mutes a member, but not another admin, and never the owner.
    EXPECT_EQ(bob.post("/chat/" + group + "/mute", {{"user_id", carol.id()}, {"duration", 10}}).code(), 0);
    EXPECT_EQ(alice.put("/chat/" + group + "/members/" + carol.id() + "/role", {{"role", 1}}).code(), 0);
    // The same request succeeded two steps earlier; only Carol's new role makes the difference.
    EXPECT_EQ(bob.post("/chat/" + group + "/mute", {{"user_id", carol.id()}, {"duration", 10}}).code(), 403);
    EXPECT_EQ(bob.put("/chat/" + group + "/members/" + alice.id() + "/role", {{"role", 0}}).code(), 403);

    EXPECT_EQ(alice.put(role, {{"role", 0}}).code(), 0);
    EXPECT_EQ(roleOf(group, bob.id()), 1);
}

TEST_F(GroupServer, AddingMembersTakesTheRightAndWaitsForApprovalWhereTheGroupWantsIt)
{
    const auto group = alice.createGroup("Team", {"bob"});
    const auto members = "/chat/" + group + "/members";
    // Bob is a plain member and the group has not yet given members the right to add others.
    EXPECT_EQ(bob.post(members, {{"user_ids", QJsonArray{carol.id()}}}).code(), 403);
    EXPECT_EQ(alice.post(members, {{"user_ids", QJsonArray{"nobody"}}}).code(), 404);

    // The first setting lets Bob ask at all, the second turns his adding into a request, so Carol
    // is still outside afterwards.
    alice.put("/chat/" + group, {{"can_add_members", true}, {"join_approval", true}});
    const auto asked = bob.post(members, {{"user_ids", QJsonArray{carol.id()}}}).data();
    EXPECT_TRUE(asked["requires_approval"].toBool());
    EXPECT_EQ(carol.get("/chat/" + group + "/members").code(), 403);

    // The owner's adding does not wait for approval. Carol is named twice and Bob is in already,
    // so just one member is added and Carol hears of the chat once.
    const auto added =
        alice.post(members, {{"user_ids", QJsonArray{carol.id(), carol.id(), bob.id()}}}).data();
    EXPECT_EQ(added["added"].toInt(), 1);
    EXPECT_THAT(server.eventsFor("carol", "new_chat"), SizeIs(1));
    EXPECT_EQ(carol.get("/chat/" + group + "/members").code(), 0);
    // Told in the words of a real back end, which the clients put into the reader's language.
    EXPECT_EQ(server.chat(group).messages.back().text(), "Alice 邀请 Carol 加入了群组");

    const auto crowd = alice.createGroup("Crowd", {});
    alice.post("/chat/" + crowd + "/members", {{"user_ids", QJsonArray{bob.id(), carol.id()}}});
    // With more than one newcomer the message gives their number instead of their names.
    EXPECT_EQ(server.chat(crowd).messages.back().text(), "Alice 邀请 2 位成员加入了群组");
}

TEST_F(GroupServer, ACrowdPagesThroughEveryMemberOnce)
{
    // The 450 include Alice and Bob, and pages of 200 split them into 200, 200 and 50. The set
    // would hold fewer than 450 ids if a member came up on two pages.
    auto& crowd = devserver::addCrowdGroup(server.backend(), "Crowd", alice.id(), {bob.id()}, 450);
    QSet<QString> seen;
    QList<int> sizes;
    for (int page = 1; page <= 3; ++page) {
        const auto rows = membersPage(alice, crowd.uuid, page);
        sizes.append(int(rows.size()));
        for (const auto& row : rows)
            seen.insert(row.toObject()["user_id"].toString());
    }
    EXPECT_THAT(sizes, ElementsAre(200, 200, 50));
    EXPECT_EQ(seen.size(), 450);
    // The owner heads the first page.
    EXPECT_EQ(membersPage(alice, crowd.uuid, 1).first().toObject()["role"].toInt(), 3);
}

} // namespace
} // namespace jorvex

namespace jorvex {
namespace {

TEST_F(GroupServer, SettingsCheckWhoMayChangeThemAndWhatTheyHold)
{
    const auto group = "/chat/" + alice.createGroup("Team", {"bob"});
    // Bob acts as an admin, so his 403 answers below mark settings that are kept for the owner.
    alice.put(group + "/members/" + bob.id() + "/role", {{"role", 1}});
    // The steps share one group and their order matters. Bob's join_approval of false is no change
    // only because his earlier attempt to turn it on was refused and Alice has not yet done so.
    // For the description, 255 characters are the most that is taken.
    const struct {
        const Actor& actor;
        QJsonObject body;
        int code;
    } steps[] = {
        {bob, {{"can_send_media", false}}, 0},
        {bob, {{"join_approval", true}}, 403},
        {bob, {{"member_connections_disabled", true}}, 403},
        // Sending what is already so changes nothing, and asks no right.
        {bob, {{"join_approval", false}, {"name", "Ours"}}, 0},
        {alice, {{"join_approval", true}}, 0},
        {alice, {{"description", QString(255, 'x')}}, 0},
        {alice, {{"description", QString(256, 'x')}}, 400},
        {alice, {{"username", "ab_c"}}, 400},
        {alice, {{"username", "trail_club"}}, 0},
    };
    for (const auto& [actor, body, code] : steps)
        EXPECT_EQ(actor.put(group, body).code(), code) << QJsonDocument(body).toJson().constData();
    const auto chat = alice.get(group).data();
    EXPECT_FALSE(chat["can_send_media"].toBool());
    EXPECT_TRUE(chat["join_approval"].toBool());
    EXPECT_EQ(chat["username"].toString(), "trail_club");
}

} // namespace
} // namespace jorvex

namespace jorvex {
namespace {

TEST_F(GroupServer, OnlyManagersWriteAnnouncementsAndEveryMemberHearsOfEachChange)
{
    const auto group = alice.createGroup("Team", {"bob"});
    // Carol owns this second group, so her 404 further down cannot come from a missing right.
    const auto other = carol.createGroup("Elsewhere", {"alice"});
    const auto board = "/chat/" + group + "/announcements";
    EXPECT_EQ(bob.post(board, {{"content", "mine"}}).code(), 403);
    EXPECT_EQ(carol.get(board).code(), 403);
    EXPECT_EQ(alice.post(board, {{"content", "   "}}).code(), 400);
    const auto posted = alice.post(board, {{"content", QString(100'000, 'x')}});
    ASSERT_EQ(posted.code(), 0);
    // The id arrives as a number but is needed as text in the paths.
    const auto id = QString::number(posted.data()["id"].toInteger());

    EXPECT_EQ(bob.put(board + "/" + id, {{"content", "changed"}}).code(), 403);
    // An id of another group's board is not this one's.
    EXPECT_EQ(carol.remove("/chat/" + other + "/announcements/" + id).code(), 404);
    // This also shows that the refused change and the removal by way of the other group left the
    // announcement in place.
    EXPECT_EQ(alice.put(board + "/" + id, {{"content", "changed"}}).code(), 0);
    EXPECT_EQ(bob.get(board).data()["list"][0]["content"], "changed");
    EXPECT_EQ(alice.remove(board + "/" + id).code(), 0);
    EXPECT_EQ(bob.get(board).data()["total"].toInt(), 0);

    for (const auto* event :
         {"chat_announcement", "chat_announcement_updated", "chat_announcement_deleted"}) {
        // Exactly one event of each kind: the refused attempts told nobody anything.
        const auto seen = server.eventsFor("bob", event);
        ASSERT_THAT(seen, SizeIs(1)) << event;
        EXPECT_EQ(seen.first()["chat_id"].toString(), group) << event;
    }
}

} // namespace
} // namespace jorvex

namespace jorvex {
namespace {

TEST_F(GroupServer, AnInvitationLetsInOnlyWhoHoldsItsTokenAndNotWhoKnowsTheChat)
{
    const auto group = alice.createGroup("Team", {"bob"});
    // A plain member can read the link too.
    const auto link = bob.get("/chat/" + group).data()["invite_link"].toString();
    ASSERT_FALSE(link.isEmpty());
    EXPECT_NE(link, group);
    // Whoever is not in the group is shown nothing of it, its link least of all.
    EXPECT_EQ(carol.get("/chat/" + group).code(), 403);

    // The chat's id is no token, so it is answered just like one that does not exist.
    EXPECT_EQ(carol.post("/chat/invite/" + group + "/join").code(), 404);
    EXPECT_EQ(carol.get("/chat/invite/nothing/preview").code(), 404);
    EXPECT_EQ(carol.get("/chat/invite/" + link + "/preview").data()["name"].toString(), "Team");
    EXPECT_EQ(carol.post("/chat/invite/" + link + "/join").code(), 0);
    EXPECT_EQ(carol.get("/chat/" + group + "/members").code(), 0);
    EXPECT_THAT(server.eventsFor("carol", "new_chat"), SizeIs(1));
}

TEST_F(GroupServer, OnlyAPublicChatTakesAJoinByItsIdAndAnyOtherKeepsToItsInvitation)
{
    // The code is what joining by id should answer. Approval alone does not open a private chat to
    // requests: "Board" refuses just as "Design" does.
    const struct {
        QString chat;
        bool isPublic, approval;
        int code;
    } doors[] = {
        {alice.createGroup("Design", {"bob"}), false, false, 403},
        {alice.createGroup("Board", {"bob"}), false, true, 403},
        {alice.createChannel("Notes", {"bob"}), false, false, 403},
        {alice.createGroup("Open house", {"bob"}), true, false, 0},
        {alice.createChannel("Town news", {"bob"}), true, false, 0},
    };
    for (const auto& [chat, isPublic, approval, code] : doors) {
        // Both settings are written straight into the server's record, which spares each case its
        // own requests.
        server.chat(chat).isPublic = isPublic;
        server.chat(chat).joinApproval = approval;
        const auto name = server.chat(chat).name.toStdString();
        // Clears the events of the setup, so that a chat_update found below can only come from
        // this attempt.
        server.clearLogs();
        const auto answer = carol.post("/chat/" + chat + "/join");
        EXPECT_EQ(answer.code(), code) << name;
        EXPECT_EQ(server.chat(chat).findMember(carol.id()) != nullptr, code == 0) << name;
        // A refused join must not turn into a waiting request either.
        EXPECT_THAT(server.chat(chat).joinRequests, IsEmpty()) << name;
        if (code != 0)
            EXPECT_THAT(server.eventsFor("bob", "chat_update"), IsEmpty()) << name;

        // The invitation's door stays open to whoever holds it.
        const auto link = bob.get("/chat/" + chat).data()["invite_link"].toString();
        // Carol is already a member of the two public chats here, and the invitation still answers
        // 0. For "Board" she only becomes a request, so she is no member afterwards.
        const auto invited = carol.post("/chat/invite/" + link + "/join");
        EXPECT_EQ(invited.code(), 0) << name;
        EXPECT_EQ(invited.data()["requires_approval"].toBool(), approval) << name;
        EXPECT_EQ(server.chat(chat).findMember(carol.id()) != nullptr, !approval) << name;
    }
}

} // namespace
} // namespace jorvex
