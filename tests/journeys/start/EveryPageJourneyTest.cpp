#include "support/journey/Journey.h"
#include "support/journey/RegisteredAddress.h"

#include <gtest/gtest-spi.h>

namespace jorvex {
namespace {

/// The window has no stencil buffer, so a clip must stay an upright rectangle: turned by anything but a
/// quarter, it would clip nothing.
QStringList turnedClips(const QQuickItem& item)
{
    QStringList found;
    if (!item.isVisible())
        return found;
    if (item.clip()) {
        const auto toScene = item.itemTransform(nullptr, nullptr);
        const bool upright = (qFuzzyIsNull(toScene.m12()) && qFuzzyIsNull(toScene.m21())) ||
                             (qFuzzyIsNull(toScene.m11()) && qFuzzyIsNull(toScene.m22()));
        if (!upright)
            found.append(QString("%1 %2").arg(item.metaObject()->className(), item.objectName()));
    }
    for (const auto* child : item.childItems())
        found += turnedClips(*child);
    return found;
}

/// Every address, panel and destination that the features registered, opened with arguments as their
/// callers give them. A QML warning, or an argument that the view does not take, fails the test.
class EveryPage : public Journey {
protected:
    /// The pattern with each ":name" filled in, and the query that its callers add.
    QString addressOf(const QString& pattern) const { return registeredAddress(pattern, chatId); }

    void openAndClose(const QString& address)
    {
        SCOPED_TRACE(address.toStdString());
        auto& navigator = *router().navigator();
        navigator.push(router().pageFor(address), address);
        settle();
        EXPECT_NE(navigator.topLocation(), "") << "the page went at once";
        EXPECT_THAT(turnedClips(*window().contentItem()), IsEmpty());
        screenshots("page" + QString(address).replace(QRegularExpression("[^A-Za-z0-9]+"), "-"));
        navigator.popToRoot();
        settle();
    }

    void visitPanelsAndDestinations(DesktopSelection& selection)
    {
        for (const auto type : router().panelTypes()) {
            // A person's panel is given the person, so that it shows a profile and not its failure.
            const QStringList targets =
                type == DesktopPanelType::settingsAccount
                    ? QStringList{"wallet", "membership", "qr", "share", "settings", "?"}
                : type == DesktopPanelType::user ? QStringList{bob.id()}
                                                 : QStringList{chatId};
            for (const auto& target : targets) {
                SCOPED_TRACE(QString("panel %1 %2").arg(int(type)).arg(target).toStdString());
                selection.setPanel({type, target, "Bob"});
                settle();
                EXPECT_TRUE(shows("panelPane"));
                EXPECT_THAT(turnedClips(*window().contentItem()), IsEmpty());
                screenshots(QString("panel-%1-%2")
                                .arg(int(type))
                                .arg(target == chatId     ? "chat"
                                     : target == bob.id() ? "bob"
                                                          : target));
                selection.setPanel({});
                settle();
            }
        }
        for (const auto destination :
             {DesktopDestination::messages, DesktopDestination::contacts, DesktopDestination::portal,
              DesktopDestination::discover, DesktopDestination::moments, DesktopDestination::me}) {
            SCOPED_TRACE(int(destination));
            selection.switchDestination(destination);
            settle();
            screenshots(QString("destination-%1").arg(int(destination)));
        }
    }

    QStringList routerLines() const { return loggedLines().filter("[Router]"); }

    Actor bob = server.as("bob");
    QString chatId = bob.chatWith("alice");
};

TEST_F(EveryPage, EveryAddressOpensWithItsArguments)
{
    signIn("alice");
    const auto patterns = router().patterns();
    ASSERT_GT(patterns.size(), 10);
    for (const auto language : screenshotLanguages()) {
        setLanguage(language);
        for (const auto& pattern : patterns) {
            // The splash and the sign-in screens lead elsewhere by themselves, which the redirects test
            // covers.
            if (pattern == "/" || pattern == "/login")
                continue;
            openAndClose(addressOf(pattern));
        }
    }
    EXPECT_THAT(routerLines(), IsEmpty());
}

TEST_F(EveryPage, EveryPanelAndDestinationOpensInTheShell)
{
    signIn("alice");
    auto& selection = desktopSelectionProvider();
    for (const auto language : screenshotLanguages()) {
        setLanguage(language);
        visitPanelsAndDestinations(selection);
    }
    EXPECT_THAT(routerLines(), IsEmpty());
}

TEST_F(EveryPage, AnArgumentThatNothingTakesIsReported)
{
    startClient();
    item("username");
    auto& navigator = *router().navigator();
    EXPECT_NONFATAL_FAILURE(
        {
            navigator.push({"Jorvex.Views/NotFoundPage", {{"embedded", true}, {"embeded", true}}});
            settle();
        },
        "takes no argument embeded");
    navigator.popToRoot();
    settle();
    // A state's own arguments and the shell's hint are taken.
    navigator.push({"Jorvex.Auth/AgreementPage", {{"type", 1}, {"embedded", true}}});
    settle();
    const auto lines = routerLines();
    ASSERT_EQ(lines.size(), 1) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.first().endsWith("takes no argument embeded"));
}

using Navigation = Journey;

TEST_F(Navigation, TellsWhatIsOnTopAndPopsToItsRoot)
{
    startClient();
    item("username");
    auto& navigator = *router().navigator();
    EXPECT_EQ(navigator.topLocation(), "/login");

    auto ringing = navigator.push(dialogPage("Jorvex.Views/NotFoundPage"), "/incoming-call");
    EXPECT_EQ(navigator.topLocation(), "/incoming-call");
    // Only the page on top counts: a dialog over the ringing page has no name.
    auto dialog = navigator.push(dialogPage("Jorvex.Views/NotFoundPage"));
    EXPECT_EQ(navigator.topLocation(), "");
    EXPECT_EQ(navigator.location(), "/incoming-call");

    navigator.popToRoot();
    EXPECT_EQ(navigator.depth(), 1);
    EXPECT_EQ(navigator.topLocation(), "/login");
    EXPECT_FALSE(await(ringing).isValid());
    EXPECT_FALSE(await(dialog).isValid());
    settle();
    EXPECT_TRUE(shows("username"));
    EXPECT_FALSE(shows("Page not found"));
    navigator.popToRoot();
    EXPECT_EQ(navigator.depth(), 1);
}

TEST_F(Navigation, ATipOnShowChangesWithTheLanguage)
{
    signIn("alice");
    hover("Moments");
    const std::function<QQuickItem*(QQuickItem*)> find = [&](QQuickItem* item) -> QQuickItem* {
        if (item->objectName() == "tooltip")
            return item;
        for (auto* child : item->childItems())
            if (auto* found = find(child))
                return found;
        return nullptr;
    };
    auto* tip = find(window().contentItem());
    ASSERT_NE(tip, nullptr);
    // The tip shows once the pointer has rested, which takes real time.
    ASSERT_EVENTUALLY(tip->isVisible(), IsTrue());
    const auto shown = [&] { return tip->childItems().value(0)->property("text").toString(); };
    EXPECT_EQ(shown(), "Moments");
    setLanguage(AppLanguage::zhCN);
    EXPECT_EVENTUALLY(shown(), Eq(QString("动态")));
    EXPECT_TRUE(tip->isVisible());
}

} // namespace
} // namespace jorvex
