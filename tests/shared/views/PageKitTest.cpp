/*
 * Pushes pages of the shared views onto the client's navigator, then checks where their parts lie
 * and how they close. A push returns a task that ends when its page closes, so the tests click
 * first and await the task afterwards.
 */
#include "core/router/Router.h"
#include "support/journey/Journey.h"

#include <QQmlComponent>

namespace jorvex {
namespace {

class PageKit : public Journey {
protected:
    void SetUp() override
    {
        startClient();
        item("username");
    }

    Navigator& navigator() { return *router().navigator(); }
};

TEST_F(PageKit, TheMediaCloseButtonSitsInTheCornerAndClosesItsPage)
{
    // A full-screen page of its own, on which a second button lies where a viewer would put it.
    auto closed = navigator().push(popupPage("Jorvex.Views/SocialMediaClose"));
    auto& page = item("Close");
    QQmlComponent component(qmlEngine(&page), viewUrl("Jorvex.Views/SocialMediaClose"));
    // The second button takes the page as its parent and the page's own QML context, so a click on
    // it acts on that page. Its object name tells it from the one found as "Close".
    std::unique_ptr<QObject> button(component.createWithInitialProperties(
        {{"parent", QVariant::fromValue(&page)}, {"objectName", "mediaClose"}}, qmlContext(&page)));
    ASSERT_TRUE(button) << component.errorString().toStdString();
    EXPECT_EQ(rectOf("mediaClose"), QRectF(4, 4, 48, 48));
    screenshots("media-close");
    click("mediaClose");
    await(closed);
    EXPECT_EQ(navigator().depth(), 1);
    button.reset();

    setLanguage(AppLanguage::zhTW);
    closed = navigator().push(popupPage("Jorvex.Views/SocialMediaClose"));
    click("關閉");
    await(closed);
}

TEST_F(PageKit, APreferenceSheetShowsItsHeaderAndCancelsFromItsLastRow)
{
    auto sheet = navigator().push(sheetPage("Jorvex.Views/PreferenceSheet", {{"header", "Message tone"}}));
    const auto header = rectOf("Message tone");
    const auto cancel = rectOf("Cancel");
    EXPECT_LT(header.bottom(), cancel.top());
    EXPECT_GT(cancel.top(), header.bottom() + 8) << "the cancel row lies apart, below the rows";
    screenshots("preference-sheet");
    click("Cancel");
    // Cancelling ends the task with an invalid value, which no chosen row is mistaken for.
    EXPECT_FALSE(await(sheet).isValid());

    sheet = navigator().push(
        sheetPage("Jorvex.Views/PreferenceSheet", {{"header", "Ringtone"}, {"cancelLabel", "Keep it"}}));
    // A cancel row with a label of its own still cancels.
    click("Keep it");
    EXPECT_FALSE(await(sheet).isValid());
    EXPECT_FALSE(shows("Ringtone"));
}

} // namespace
} // namespace jorvex
