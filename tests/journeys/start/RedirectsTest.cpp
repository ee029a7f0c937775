/*
 * Checks the rules that decide where a visitor may go, first as plain functions and then through
 * the running client. The redirect and login form tests are tables of input and expected answer
 * and need no window. The routing tests open real pages: one sends awkward characters through an
 * address and back, the other holds the splash with a frozen clock.
 */
#include "bootstrap/Redirects.h"

#include "features/auth/login/LoginRules.h"
#include "support/journey/Journey.h"

namespace jorvex {
namespace {

TEST(Redirects, FollowTheSessionAndTheServersSwitches)
{
    const AuthState initial;
    const AuthState loading{AuthStatus::loading};
    const AuthState out{AuthStatus::unauthenticated};
    // The phone is a single space, which must count as having none: with binding required, this
    // user is sent to /bind-phone.
    const AuthState in{AuthStatus::authenticated, User{.phone = " "}};
    const AuthState withPhone{AuthStatus::authenticated, User{.phone = "13800000000"}};
    const SystemSettings open;
    const SystemSettings closed{.allowRegister = false,
                                .showMomentTab = false,
                                .showMembership = false,
                                .showWallet = false,
                                .showDiscover = false};
    const SystemSettings binding{.requirePhoneBind = true};

    // An empty target means that the visitor stays. Switches do not treat all sub-addresses alike:
    // with everything closed, /discover/square and /membership/plans lead home, but
    // /wallet/transactions stays open.
    const struct {
        QString path;
        AuthState session;
        SystemSettings settings;
        QString target;
    } cases[] = {
        {"/", out, open, ""},
        {"/login", initial, open, "/"},
        {"/login", loading, open, ""},
        {"/home", loading, open, "/"},
        {"/bind-phone", out, open, "/login"},
        {"/forgot-password", out, open, ""},
        {"/register", out, closed, "/login"},
        {"/register", in, open, "/home"},
        {"/bind-phone", in, open, "/home"},
        {"/chat/1", in, open, ""},
        {"/home", in, binding, "/bind-phone"},
        {"/bind-phone", in, binding, ""},
        {"/home", withPhone, binding, ""},
        {"/wallet", in, closed, "/home"},
        {"/wallet/transactions", in, closed, ""},
        {"/circle", in, closed, "/home"},
        {"/discover/square", in, closed, "/home"},
        {"/membership/plans", in, closed, "/home"},
    };
    for (const auto& [path, session, settings, target] : cases)
        EXPECT_EQ(redirectFor(path, session, settings), target) << path.toStdString();
}

// The rows follow the order of the checks: terms, then username, then password. "a-" is also too
// short, but its format is named first. The username is trimmed, so " abc " passes, while the
// password's spaces count: "1234  " has six characters and is long enough.
TEST(LoginForm, NamesItsFirstProblem)
{
    const struct {
        bool agreed;
        QString username;
        QString password;
        QString key;
    } cases[] = {
        {false, "", "", "please_agree_terms"},
        {true, "  ", "", "please_enter_username"},
        {true, "a-", "", "username_format_error"},
        {true, "ab", "", "username_min_length"},
        {true, "abc", "", "please_enter_password"},
        {true, "abc", "12345", "password_min_length"},
        {true, " abc ", "1234  ", ""},
    };
    for (const auto& [agreed, username, password, key] : cases)
        EXPECT_EQ(loginFormProblem(agreed, username, password), key);
}

using Routing = Journey;

TEST_F(Routing, ValuesSurviveTheAddressAndAnUnknownOneLeadsHome)
{
    signIn("alice");
    Address seen("");
    router().add("/echo/:id", [&](const Address& address) {
        seen = address;
        return router().pageFor("/nowhere");
    });
    // The slash, question mark, plus, ampersand and equals sign would each split or alter the
    // address if they were not encoded.
    router().push(makeAddress({"echo", "a/b?"}, {{"name", "x+y &z=中"}}));
    EXPECT_EQ(seen.parameters.value("id"), "a/b?");
    EXPECT_EQ(seen.query.value("name"), QString("x+y &z=中"));

    click("Back to home");
    EXPECT_EQ(router().location(), "/home");
}

TEST_F(Routing, TheServersSplashStaysUntilItIsSkippedEvenWithoutItsPicture)
{
    server.setSetting("splash_enabled", true);
    server.setSetting("splash_image_url", "/missing.png");
    server.setSetting("splash_duration_ms", 20'000);
    // The clock must stand still before the client starts, or real time would run into the
    // countdown.
    Clock::freeze();
    startClient();
    // The server asks for 20 seconds, but the countdown starts at 8.
    item("Skip 8s");
    // Leaves 900 ms of the 8 seconds, which the button rounds up to 1s.
    Clock::advance(7100ms);
    screenshots("splash");
    EXPECT_EQ(router().location(), "/");
    click("Skip 1s");
    item("Login to your account");
}

} // namespace
} // namespace jorvex
