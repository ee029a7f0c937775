#include "core/services/session/AuthService.h"
#include "support/journey/Journey.h"
#include "support/window/Browser.h"
#include "tools/devserver/model/Contacts.h"
#include "tools/devserver/model/Discovery.h"

namespace jorvex {
namespace {

class ContactsJourney : public Journey {
protected:
    /// Signs out, and in again as another user on the same client.
    void switchTo(const QString& username)
    {
        await(authServiceProvider().logout());
        item("username");
        submitSignIn(username, server.password());
        ASSERT_TRUE(waitUntil([&] { return router().location() == "/home"; }));
    }
};

TEST_F(ContactsJourney, AFriendFoundByPhoneIsAskedAcceptsAndBothListEachOther)
{
    server.user("carol").nickname = "张三";
    // Enough friends for the desktop to index them by letter.
    for (int number = 1; number <= 12; ++number) {
        const auto& mate = server.addUser(QString("mate%1").arg(number));
        for (const auto* name : {"alice", "carol"})
            server.backend().state<devserver::Contacts>().befriend(server.userId(name), mate.uuid);
    }
    signIn("alice");
    click("rail > Contacts");
    item("contactsPage > Alice（我）");
    screenshots("contacts-tab");

    click("contactsMenu");
    click("Add friend");
    click("userSearchField");
    type(server.user("carol").phone);
    item("userSearchResults > 张三");
    screenshots("find-people");
    click("addToContacts");
    click("发送申请");
    item("Friend request sent");

    switchTo("carol");
    item("rail > Contacts, 1");
    click("rail > Contacts");
    click("contactsNewFriends");
    item("friendRequests > Alice");
    screenshots("new-friends");
    click("acceptRequest");
    item("已同意");
    item("contactsPage > letter:A");
    item("contactsPage > Alice");

    switchTo("alice");
    click("rail > Contacts");
    click("directory-letter-Z");
    item("contactsPage > letter:Z");
    item("contactsPage > 张三");
    screenshots("contacts-index");
}

TEST_F(ContactsJourney, DiscoverLinksFollowTheServerAndOnlyHttpsOnesOpen)
{
    Browser browser;
    signIn("alice");
    devserver::publishDiscovery(server.backend(), {{"docs", "Docs", "https://docs.jorvex.example/", {}},
                                                   {"old", "Old page", "http://old.jorvex.example/", {}}});
    click("rail > Discover");
    click("discoverLinks > Old page");
    item("Could not open this link");
    click("discoverLinks > Docs");
    EXPECT_EVENTUALLY(browser.opened, ElementsAre("https://docs.jorvex.example/"));
    screenshots("discover");

    devserver::publishDiscovery(server.backend(), {{"news", "News", "https://news.jorvex.example/", {}}});
    item("discoverLinks > News");
    waitUntilGone("discoverLinks > Docs");
}

} // namespace
} // namespace jorvex
