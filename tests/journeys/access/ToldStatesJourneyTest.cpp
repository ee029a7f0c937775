#include "core/async/UnderWay.h"
#include "journeys/access/ScreenReader.h"
#include "tools/devserver/model/Contacts.h"

namespace jorvex {
namespace {

/// How a switch or a tick is turned: by a key while it has the focus, or by the pointer.
enum class Way { space, enter, pointer };

const char* nameOf(Way way)
{
    switch (way) {
    case Way::space:
        return "Space";
    case Way::enter:
        return "Enter";
    case Way::pointer:
        return "the pointer";
    }
    return "";
}

/// A reader that keeps what it is told, as readers in everyday use do, and the switches and ticks that it
/// hears turned.
class ToldStates : public ScreenReader {
protected:
    /// The button that the target names, or the one that holds it, as a row holds its title.
    QQuickItem& button(const QString& target) const
    {
        for (auto* found = &item(target); found; found = found->parentItem())
            if (found->inherits("QQuickAbstractButton"))
                return *found;
        throw std::runtime_error(target.toStdString() + " is no button");
    }

    /// Whether the control shows itself on, as its caller decided.
    static bool isOn(const QQuickItem& control) { return control.property("accessibleChecked").toBool(); }

    /// Whether each object is checked, by each state change that the reader was told of it since the event.
    QMap<QString, QList<bool>> toldChecked(qsizetype since) const
    {
        QMap<QString, QList<bool>> told;
        for (const auto& event : kept->told().mid(since))
            if (event.startsWith("state checked "))
                told[event.section(' ', 3)].append(event.section(' ', 2, 2) == u"1");
        return told;
    }

    /// Turns the control each way in turn: the reader is told of each change once, with the state that the
    /// control ends in, and keeps that state.
    void expectEveryTurnToldOnce(const QString& target, const QList<Way>& ways)
    {
        auto& control = button(target);
        const auto path = pathOf(control);
        // Asked once, as a reader asks of an object that it comes to; only the events change it from then on.
        ASSERT_EQ((kept->states(path) & checkedState) != 0, isOn(control)) << target.toStdString();
        for (const auto way : ways) {
            const bool on = !isOn(control);
            SCOPED_TRACE(target.toStdString() + (on ? " turned on by " : " turned off by ") + nameOf(way));
            const auto since = kept->told().size();
            if (way == Way::pointer) {
                click(target);
            } else {
                if (!control.hasActiveFocus())
                    control.forceActiveFocus(Qt::TabFocusReason);
                press(way == Way::space ? Qt::Key_Space : Qt::Key_Return);
            }
            ASSERT_EVENTUALLY(isOn(control), on);
            // The next turn waits for the server's answer to this one, as a user's does.
            ASSERT_TRUE(waitUntil([] { return UnderWay::now() == 0; }));
            finishAnimations();
            kept->catchUp();
            auto told = toldChecked(since);
            const auto events = kept->told().mid(since).join('\n').toStdString();
            EXPECT_EQ(told.take(path), QList<bool>{on}) << events;
            // Nor is anything else that shows, such as the switch that a row shows: the row is the switch. A
            // row of a page under this one, that says the same, is told, so that the reader keeps it true.
            QStringList alsoTold;
            for (const auto& other : told.keys())
                if (kept->states(other) & showingState)
                    alsoTold.append(kept->name(other) + " at " + other);
            EXPECT_THAT(alsoTold, IsEmpty()) << events;
            EXPECT_EQ((kept->states(path) & checkedState) != 0, on)
                << "the reader keeps the state it was told";
        }
    }
};

const QList<Way> everyWay{Way::space, Way::space, Way::enter, Way::enter, Way::pointer, Way::pointer};

TEST_F(ToldStates, EverySwitchTurnedByAKeyOrThePointerIsToldOnceAsItEnds)
{
    server.backend().state<devserver::Contacts>().befriend(server.userId("alice"), server.userId("bob"));
    Actor bob = server.as("bob");
    bob.sendText(bob.chatWith("alice"), "From Bob");
    signIn("alice");

    router().push("/settings/notifications");
    item("messageNotificationSwitch");
    listen();
    expectEveryTurnToldOnce("messageNotificationSwitch", everyWay);
    router().navigator()->popToRoot();

    openChat("Bob");
    click("chatMore");
    item("ConversationInfoPage > Mute notifications");
    expectEveryTurnToldOnce("ConversationInfoPage > Mute notifications", everyWay);
    EXPECT_FALSE(server.chat(bob.chatWith("alice")).member(server.userId("alice")).notificationsOff);

    // The profile's chat settings have a row that is a switch too.
    router().push(makeAddress({"user", server.userId("bob")}, {{"name", "bob"}}));
    click("profileMore");
    click("Chat settings");
    expectEveryTurnToldOnce("muteSwitch", everyWay);
    EXPECT_FALSE(server.chat(bob.chatWith("alice")).member(server.userId("alice")).notificationsOff);
}

TEST_F(ToldStates, ALikeTurnedByAKeyOrThePointerIsToldOnceAsItEnds)
{
    server.backend().state<devserver::Contacts>().befriend(server.userId("alice"), server.userId("bob"));
    EXPECT_EQ(server.as("bob")
                  .post("/moment/publish", {{"content", "Lake walk"}, {"content_type", 1}, {"visibility", 2}})
                  .code(),
              0);
    signIn("alice");
    click("rail > Moments");
    item("Lake walk");
    listen();
    expectEveryTurnToldOnce("momentLike", everyWay);
}

TEST_F(ToldStates, TheSignInPagesTicksTurnedBySpaceOrThePointerAreToldOnceAsTheyEnd)
{
    startClient();
    item("Register Now");
    listen();
    for (const auto* tick : {"agreement", "Remember password", "Auto sign in"})
        expectEveryTurnToldOnce(tick, {Way::space, Way::space, Way::pointer, Way::pointer});
}

TEST_F(ToldStates, EnterOnATickOfTheSignInFormSignsInAndSpaceTurnsIt)
{
    startClient();
    item("Register Now");
    listen();
    fill("username", "alice");
    fill("password", server.password());
    auto& agreement = button("agreement");
    agreement.forceActiveFocus(Qt::TabFocusReason);

    // Unticked, Enter asks for the terms, as the sign-in button does, and leaves the tick as it was.
    press(Qt::Key_Return);
    EXPECT_EVENTUALLY(shows("Please read and agree to the Terms and Privacy Policy"), true);
    EXPECT_FALSE(isOn(agreement));
    EXPECT_EQ(router().location(), "/login");

    press(Qt::Key_Space);
    EXPECT_EVENTUALLY(isOn(agreement), true);
    // Space on the other ticks turns them, and Enter on any of them signs in with what they say.
    auto& automatic = button("Auto sign in");
    automatic.forceActiveFocus(Qt::TabFocusReason);
    press(Qt::Key_Space);
    EXPECT_EVENTUALLY(isOn(automatic), true);
    agreement.forceActiveFocus(Qt::TabFocusReason);
    press(Qt::Key_Return);
    ASSERT_EVENTUALLY(router().location(), "/home");

    // And the choice was taken: the next start signs in by itself.
    restartClient();
    EXPECT_EVENTUALLY(router().location(), "/home");
}

} // namespace
} // namespace jorvex
