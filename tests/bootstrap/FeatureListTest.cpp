/*
 * Checks the feature list against the source tree, then registers the features with a fresh router
 * and looks at what they left behind: the order of the start and account steps, and the pages that
 * addresses lead to. Steps are compared by name and none is run here.
 */
#include "bootstrap/FeatureList.h"
#include "support/Testing.h"

#include <QDirIterator>
#include <QQmlEngine>

namespace jorvex {
namespace {

using FeatureList = ContainerTest;

QStringList stepNames(const QList<Features::Step>& steps)
{
    QStringList names;
    for (const auto& step : steps)
        names.append(step.name);
    return names;
}

TEST_F(FeatureList, FindsEveryFeatureFileOnceAndOrdersThemByRankThenName)
{
    QStringList files;
    QDirIterator found(JORVEX_SOURCE_DIR "/app/features", {"*Feature.cpp"}, QDir::Files,
                       QDirIterator::Subdirectories);
    // Cuts the suffix, so DesktopFeature.cpp is expected as an entry named Desktop.
    while (found.hasNext())
        files.append(found.nextFileInfo().fileName().chopped(int(std::strlen("Feature.cpp"))));
    files.sort();

    QStringList names;
    for (const auto& entry : featureEntries())
        names.append(entry.name);
    QStringList sorted = names;
    sorted.sort();
    // Both lists are sorted but keep duplicates, so a missing, surplus or repeated entry makes
    // them differ.
    EXPECT_EQ(sorted, files);
    ASSERT_FALSE(names.isEmpty());
    // The window comes first; everything else follows by name.
    EXPECT_EQ(names.first(), "Desktop");
    EXPECT_TRUE(std::ranges::is_sorted(names.mid(1)));
}

TEST_F(FeatureList, TheServicesStartBeforeTheWindowAndTheWindowBeforeAnyOtherFeature)
{
    Router router;
    QQmlEngine engine;
    Features features{.router = router, .engine = engine};
    registerFeatures(features);

    const auto start = stepNames(features.startSteps);
    ASSERT_GE(start.size(), 4);
    // These four must lead in exactly this order; later steps are left open.
    EXPECT_EQ(start.mid(0, 4), QStringList({"startMediaServices", "sweepAttachments", "wireSessionServices",
                                            "WindowService init"}));
    const auto account = stepNames(features.accountSteps);
    ASSERT_FALSE(account.isEmpty());
    EXPECT_EQ(account.first(), "startMessageSync");
    EXPECT_LT(account.indexOf("setupUnreadBadgeSync"), account.indexOf("setupMeetingHandlers"));
}

TEST_F(FeatureList, FeaturesOpenEachOthersPagesByAddress)
{
    Router router;
    QQmlEngine engine;
    Features features{.router = router, .engine = engine};
    registerFeatures(features);

    // The group id g/7 holds a slash and the name A B a space, so both must survive the way
    // through makeAddress and the router. A report on a moment has no page and must end at
    // NotFoundPage.
    const struct {
        QString address;
        QString view;
        QVariantMap arguments;
    } cases[] = {
        {makeAddress({"report", "user", "42"}, {{"name", "A B"}}),
         "Jorvex.Report/ReportPage",
         {{"targetId", "42"}, {"targetType", "user"}, {"name", "A B"}}},
        {makeAddress({"report", "group", "g/7"}),
         "Jorvex.Report/ReportPage",
         {{"targetId", "g/7"}, {"targetType", "group"}, {"name", ""}}},
        {makeAddress({"report", "moment", "1"}), "Jorvex.Views/NotFoundPage", {}},
        {"/accounts/switch", "Jorvex.Auth/AccountSwitcherSheet", {}},
        {"/agreement/user", "Jorvex.Auth/AgreementPage", {{"type", 0}}},
        {"/agreement/privacy", "Jorvex.Auth/AgreementPage", {{"type", 1}}},
    };
    for (const auto& [address, view, arguments] : cases) {
        const auto page = router.pageFor(address);
        EXPECT_EQ(page.view, view) << address.toStdString();
        // Only the listed arguments are checked, and as text: the number 0 matches "0", and an
        // absent argument reads as empty, like the expected name of the group report.
        for (const auto& [key, value] : arguments.asKeyValueRange())
            EXPECT_EQ(page.arguments.value(key).toString(), value.toString())
                << address.toStdString() << " " << key.toStdString();
    }
    // The view alone does not tell how a page is shown, so the sheet is checked separately.
    EXPECT_EQ(router.pageFor("/accounts/switch").presentation, Page::Presentation::sheet);
}

} // namespace
} // namespace jorvex
