/*
 * Saves a profile background and a name colour, first against a failing server and then against a
 * working one. The page must survive the failure with its choices, since the second save is made
 * without picking again.
 */
#include "core/router/AppSnackBar.h"
#include "core/router/Router.h"
#include "core/services/session/AuthService.h"
#include "support/journey/Journey.h"

namespace jorvex {
namespace {

using Personalization = Journey;

TEST_F(Personalization, ASavedChoiceReachesTheServerAndTheSignedInUser)
{
    signIn("alice");
    router().push("/settings/personalization");
    item("personalizationPage");
    click("profileBackground-3");
    click("nameColor-12");
    screenshots("personalization");

    server.faults().failWith("PUT /user/me", 500);
    click("personalizationSave");
    EXPECT_EVENTUALLY(appSnackBarProvider().text(), "Save failed. Please try again.");
    EXPECT_TRUE(shows("personalizationPage")) << "the choice stays for another try";

    click("personalizationSave");
    waitUntilGone("personalizationPage");
    // Both picks travel in one string: background 3 and name colour 12 become "bg:3,name:12".
    EXPECT_EQ(server.user("alice").nicknameColor, "bg:3,name:12");
    EXPECT_EQ(authServiceProvider().user()->nicknameColor, "bg:3,name:12");
}

} // namespace
} // namespace jorvex
