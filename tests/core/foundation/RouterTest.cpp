/*
 * Registers two routes that share a prefix and checks which page an address leads to.
 */
#include "core/router/Router.h"
#include "support/Testing.h"

namespace jorvex {
namespace {

using Routes = ContainerTest;

TEST_F(Routes, AnEmptyValueMatchesNoRouteAndMovesNoOtherValue)
{
    Router router;
    // Builds a page that carries the id it was given, so that a test sees both the route and the
    // value.
    const auto show = [](const QString& view) {
        return [view](const Address& address) { return Page{view, {{"id", address.parameters["id"]}}}; };
    };
    router.add("/user/:id", show("User"));
    router.add("/user/:id/profile", show("Profile"));

    // Dropping the empty value from user, "", profile would leave "user/profile", which the first
    // route would take with the id "profile". The slash in "a/b" belongs to the value and must not
    // split it.
    const struct {
        QString address;
        QString view;
        QString id;
    } cases[] = {
        {makeAddress({"user", "42", "profile"}), "Profile", "42"},
        {makeAddress({"user", "a/b"}), "User", "a/b"},
        {"user/42", "User", "42"},
        {makeAddress({"user", "", "profile"}), "Jorvex.Views/NotFoundPage", ""},
        {makeAddress({"user", ""}), "Jorvex.Views/NotFoundPage", ""},
        {makeAddress({"user", "42", ""}), "Jorvex.Views/NotFoundPage", ""},
    };
    for (const auto& [address, view, id] : cases) {
        const auto page = router.pageFor(address);
        EXPECT_EQ(page.view, view) << address.toStdString();
        EXPECT_EQ(page.arguments.value("id").toString(), id) << address.toStdString();
    }
}

} // namespace
} // namespace jorvex
