#include "journeys/access/ScreenReader.h"

#include <QDBusConnectionInterface>
#include <csignal>

namespace jorvex {
namespace {

/// Stops the accessibility registry for as long as it lives, as a registry that hangs does, and lets it go on
/// afterwards, also when the test fails. While a reader listens, the bridge asks the registry of each key
/// whether a listener takes it, and keeps the key until the answer comes, or until its wait of a tenth of a
/// second runs out: with no answer, every key is held for that long.
class StuckRegistry {
public:
    explicit StuckRegistry(const QDBusConnection& bus)
    {
        const auto owner = bus.interface()->servicePid("org.a11y.atspi.Registry");
        if (owner.isValid() && ::kill(pid_t(owner.value()), SIGSTOP) == 0)
            pid_ = pid_t(owner.value());
    }
    ~StuckRegistry()
    {
        if (pid_)
            ::kill(pid_, SIGCONT);
    }
    StuckRegistry(const StuckRegistry&) = delete;
    StuckRegistry& operator=(const StuckRegistry&) = delete;

    bool isStuck() const { return pid_ != 0; }

private:
    pid_t pid_ = 0;
};

class HeldKeys : public ScreenReader {
protected:
    Actor bob = server.as("bob");
};

// What a key does is looked at as soon as the press returns, without waiting: the window has had the key by
// then, though the bridge held it.
TEST_F(HeldKeys, AKeyHasReachedTheWindowWhenItsPressReturnsThoughTheRegistryDoesNotAnswer)
{
    bob.sendText(bob.chatWith("alice"), "Are you there?");
    startClient();
    // The bridge is up, and a reader listens; it stops listening only once the registry goes on.
    listen();
    const StuckRegistry stuck(reader);
    ASSERT_TRUE(stuck.isStuck()) << "no registry on the accessibility bus";

    auto& name = item("username");
    click("username");
    type("alice");
    EXPECT_EQ(name.property("text").toString(), "alice") << "the typed keys were still held";
    const auto* typedIn = window().activeFocusItem();
    press(Qt::Key_Tab);
    EXPECT_NE(window().activeFocusItem(), typedIn) << "Tab was still held";

    // A key with a modifier, from the composer back into the conversation.
    signIn("alice");
    openChat("Bob");
    click("composerInput");
    const auto* composer = window().activeFocusItem();
    press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_NE(window().activeFocusItem(), composer) << "Shift+Tab was still held";
}

} // namespace
} // namespace jorvex
