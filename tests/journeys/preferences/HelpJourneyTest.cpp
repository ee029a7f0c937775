/*
 * Searches the help centre, opens an answer and rates it, then tries a search without results and
 * opens the credits page. The search text stays in force between steps, so each one starts from
 * the list that the last one left.
 */
#include "core/router/AppSnackBar.h"
#include "core/router/Router.h"
#include "support/journey/Journey.h"

namespace jorvex {
namespace {

using Help = Journey;

TEST_F(Help, ASearchNarrowsTheQuestionsAndAHelpfulAnswerIsThanked)
{
    signIn("alice");
    router().push("/settings/help");
    item("Getting Started");
    screenshots("help-centre");
    fill("helpSearch", "password");
    // The unfiltered list has to go first, or the count below could be taken before the search
    // applied.
    waitUntilGone("Contacts");
    item("Privacy & Security");
    EXPECT_EQ(findAll("1 questions").size(), 3) << "a registration, a secure chat and a new password";
    click("How do I change my password?");
    item("helpArticlePage");
    screenshots("help-answer");
    click("Helpful");
    waitUntilGone("helpArticlePage");
    EXPECT_EQ(appSnackBarProvider().text(), "Thank you for your feedback!");

    fill("helpSearch", "no such question");
    item("No questions found");
    screenshots("help-nothing");

    router().push("/settings/credits");
    item("creditsDocument");
    screenshots("credits");
}

} // namespace
} // namespace jorvex
