/*
 * Tests the group management page for the owner and for an admin. The groups are made directly on
 * the server and the page is opened by its address; what it shows is then compared with the
 * server's own chat, which tells a saved change from one that was refused.
 */
#include "support/journey/Journey.h"

namespace jorvex {
namespace {

class GroupEditing : public Journey {};

} // namespace

TEST_F(GroupEditing, TheOwnerRenamesTheGroupProtectsItsListAndARefusedSwitchSpringsBack)
{
    const auto group = server.as("alice").createGroup("Hikers", {"bob", "carol"});
    signIn("alice");
    router().push(makeAddress({"group", "edit", group}));
    item("Group management");
    // Nothing has been changed yet, so there is nothing to save and the button is missing.
    EXPECT_FALSE(shows("groupEditSave"));
    screenshots("group-edit");

    fill("group-management-name", "Ridge walkers");
    click("groupEditSave");
    item("Saved");
    EXPECT_EVENTUALLY(server.chat(group).name, "Ridge walkers");
    EXPECT_FALSE(shows("GroupEditPage"));

    // Saving has closed the page, so it is opened again for the switches.
    router().push(makeAddress({"group", "edit", group}));
    wheel("group-editor-list", -20);
    screenshots("group-edit-permissions");
    click("setting_member_protection");
    EXPECT_EVENTUALLY(server.chat(group).memberProtection, testing::IsTrue());

    server.faults().failWith("PUT /chat/*", 500);
    click("setting_can_send_media");
    item("Could not confirm settings. Reopen group management to check.");
    EXPECT_TRUE(server.chat(group).canSendMedia);
    // The failed request left the server's value as it was, and the switch must return to that
    // value instead of keeping the one that was clicked.
    EXPECT_TRUE(item("setting_can_send_media").property("selected").toBool());

    // A plain member now sees only the owner and herself, and opens nobody's profile from the list.
    switchTo("carol");
    router().push(makeAddress({"group", group, "profile"}));
    click("seeAllMembers");
    item("memberList > Alice");
    EXPECT_FALSE(shows("memberList > Bob"));
    EXPECT_FALSE(item("memberList > Alice").isEnabled());
}

TEST_F(GroupEditing, AnAdminManagesButTheOwnersSwitchesStayTheOwners)
{
    const auto group = server.as("alice").createGroup("Hikers", {"bob"});
    server.chat(group).member(server.userId("bob")).role = devserver::Role::admin;
    server.chat(group).username = "hikers_club";
    signIn("bob");
    router().push(makeAddress({"group", "edit", group}));
    item("setting_join_approval");
    // The group's ID stands in its field as the server has it.
    EXPECT_EQ(item("group-management-id").property("text").toString(), "hikers_club");
    // The owner's switch is shown to an admin but cannot be used, while the entries below are left
    // out altogether.
    EXPECT_FALSE(item("setting_join_approval").isEnabled());
    EXPECT_FALSE(shows("manageAdmins"));
    EXPECT_FALSE(shows("deleteGroup"));
    // Six characters starting with a letter, so the length and the start are fine; the hyphen and
    // the dot break the rule.
    fill("group-management-id", "ab-c.d");
    EXPECT_EQ(server.chat(group).username, "hikers_club");
    item("Use 5–32 letters, digits or underscores, starting with a letter.");
    screenshots("group-edit-admin");
    click("groupEditSave");
    // The client itself turns the ID down: no request is sent even when Save is clicked. The
    // unchanged name on the server would not prove that alone.
    EXPECT_EQ(server.requestCount("PUT /chat/*"), 0);
}

} // namespace jorvex
