#include "support/journey/Journey.h"

namespace jorvex {
namespace {

using ShellJourney = Journey;

TEST_F(ShellJourney, TheDemoInboxOpensAConversation)
{
    server.addDemoData();
    signIn("alice");
    item("inbox > Weekend Hike");
    screenshots("home");
    openChat("Bob");
    screenshots("home-chat");
}

} // namespace
} // namespace jorvex
