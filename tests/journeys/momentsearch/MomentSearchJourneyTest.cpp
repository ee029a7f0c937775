/*
 * Runs moment search from the user's side: posts are published through the development server's
 * API, Alice signs in, and the tests compare what her search page shows with what the server
 * counted. The fixture fixes who knows whom before a test body runs, since visibility depends on
 * it. Faults set on the server hold or replace replies, which lets a test act while a request is
 * pending. The last test needs neither client nor server and feeds reply shapes straight to the
 * parser.
 */
#include "core/i18n/AppLocalizations.h"
#include "core/router/DesktopSelection.h"
#include "features/moments/search/MomentSearch.h"
#include "support/journey/Journey.h"
#include "tools/devserver/model/Contacts.h"
#include "tools/devserver/model/Moments.h"

namespace jorvex {
namespace {

/// Alice, her friend bob, and carol, whom she does not know.
class MomentSearchJourney : public Journey {
protected:
    MomentSearchJourney()
    {
        auto& contacts = server.backend().state<devserver::Contacts>();
        contacts.befriend(server.userId("alice"), server.userId("bob"));
        // Each user has a contact book of their own, so the tie has to be cut in both for Carol to
        // be a stranger.
        contacts.books[server.userId("alice")].remove(server.userId("carol"));
        contacts.books[server.userId("carol")].remove(server.userId("alice"));
    }

    // Publishes through the API as the given user. Going by the first test, audience 1 reaches
    // strangers, 2 reaches friends and 3 stays with the author. The assertion ends only this
    // helper, not the test that called it.
    void post(const QString& username, const QString& content, int audience, QJsonArray topics = {})
    {
        const auto response = server.as(username).post(
            "/moment/publish",
            {{"content", content}, {"content_type", 1}, {"topics", topics}, {"visibility", audience}});
        ASSERT_EQ(response.code(), 0);
    }

    void openSearch()
    {
        click("rail > " + localized("nav_circle"));
        click("momentsSearch");
        item("momentSearchField");
    }

    qsizetype likes()
    {
        // Summed over all moments, so a like that landed on the wrong post would be counted too.
        qsizetype count = 0;
        for (const auto& moment : server.backend().state<devserver::Moments>().all)
            count += moment.likes.size();
        return count;
    }

    // The server's running total for the whole test, not the number since the last check.
    int searches() const { return server.requestCount("GET /moment/search"); }
};

TEST_F(MomentSearchJourney, FindsWordsAndTopicsThatTheFriendRelationLetsTheUserSee)
{
    // Three of the five should be found: Bob's first by its words, "Quiet morning" by its topic
    // alone, and Carol's public one although she is a stranger.
    post("bob", "Hiking the north ridge", 2);
    post("bob", "Quiet morning", 2, {"hiking"});
    post("bob", "Hiking alone, for me", 3);
    post("carol", "Hiking with strangers", 2);
    post("carol", "Public hiking club", 1);
    signIn("alice");
    openSearch();
    screenshots("moment-search");

    // Three keys in quick succession send one request, once the typing pauses.
    type("hik");
    item("momentSearchResults > Hiking the north ridge");
    EXPECT_EQ(searches(), 1);
    EXPECT_TRUE(shows("momentSearchResults > Quiet morning"));
    EXPECT_TRUE(shows("momentSearchResults > Public hiking club"));
    // Checked after a result has appeared, because an empty list would pass as well.
    EXPECT_FALSE(shows("momentSearchResults > Hiking alone, for me"));
    EXPECT_FALSE(shows("momentSearchResults > Hiking with strangers"));
    screenshots("moment-search-results");

    // A like lands on the server and on the card, once however quickly it is asked for twice.
    server.faults().hold("POST /moment/*");
    click("momentSearchResults > momentLike");
    // The first like must have reached the server before the second click, or the two would not
    // overlap.
    ASSERT_EVENTUALLY(server.faults().heldCount(), 1);
    click("momentSearchResults > momentLike");
    server.faults().release();
    item("momentSearchResults > 1");
    EXPECT_EQ(likes(), 1);

    fill("momentSearchField", "zebra");
    press(Qt::Key_Return);
    item("No matching moments found");
    // Filling the field and pressing Return add one search, not one for each.
    EXPECT_EQ(searches(), 2);

    // A refusal offers to search again for what the field holds.
    server.faults().answerWith("GET /moment/search", devserver::Response::envelope(400, "搜索服务繁忙"));
    fill("momentSearchField", "ridge");
    press(Qt::Key_Return);
    item("momentSearchResults > Search failed. Retry");
    // The faulty answer served one request, so this search gets the real one.
    click("momentSearchResults > Retry");
    item("momentSearchResults > Hiking the north ridge");
}

TEST_F(MomentSearchJourney, ClearingTheFieldDropsTheSearchInFlightAndNoSearchIsKept)
{
    post("bob", "Hiking the north ridge", 2);
    signIn("alice");
    openSearch();
    item("No search history");

    // The suggestion is labelled with a "#", but the field receives the bare word.
    click("momentSearchSuggestions > #" + trendingMomentSearches().first());
    EXPECT_EVENTUALLY(textOf("momentSearchField"), "Tech");
    item("No matching moments found");
    screenshots("moment-search-nothing");

    server.faults().hold("GET /moment/search");
    fill("momentSearchField", "ridge");
    press(Qt::Key_Return);
    // Clearing the field before the request is out would leave no late answer to test.
    ASSERT_EVENTUALLY(server.faults().heldCount(), 1);
    fill("momentSearchField", "");
    item("Trending Searches");
    server.faults().release();
    // The late answer must not push the suggestions aside.
    EXPECT_FALSE(shows("momentSearchResults > Hiking the north ridge"));
    // So does the field's clear button.
    server.faults().hold("GET /moment/search");
    fill("momentSearchField", "ridge");
    click("momentSearchGo");
    ASSERT_EVENTUALLY(server.faults().heldCount(), 1);
    click("momentSearchField > " + localized("clear"));
    item("Trending Searches");
    EXPECT_EQ(item("momentSearchField").property("text").toString(), "");
    server.faults().release();
    EXPECT_FALSE(shows("momentSearchResults > Hiking the north ridge"));
    // Three searches later, the page still keeps none.
    item("No search history");
    screenshots("moment-search-history");

    // In the shell, going back empties the right-hand pane.
    click("MomentSearchPage > back");
    waitUntilGone("momentSearchField");
    EXPECT_EQ(desktopSelectionProvider().panel().panelType, DesktopPanelType::none);
}

TEST(MomentSearchReply, TakesAListOrAMapWithAList)
{
    const auto rows = QJsonArray{QJsonObject{{"id", 1}}, QJsonObject{{"id", 2}}};
    EXPECT_EQ(momentSearchResults(Json(rows)).size(), 2);
    EXPECT_EQ(momentSearchResults(Json(QJsonObject{{"list", rows}})).size(), 2);
    // A map without a list, or plain text, counts as no results; a "list" that is not an array is
    // an error.
    EXPECT_TRUE(momentSearchResults(Json(QJsonObject{})).isEmpty());
    EXPECT_TRUE(momentSearchResults(Json(QJsonValue("text"))).isEmpty());
    EXPECT_THROW(momentSearchResults(Json(QJsonObject{{"list", 3}})), JsonError);
}

} // namespace
} // namespace jorvex
