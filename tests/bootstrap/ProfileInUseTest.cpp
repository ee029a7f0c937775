#include "bootstrap/ProfileInUse.h"
#include "support/Testing.h"

namespace jorvex {
namespace {

/// A profile that this start cannot reach the holder of is as likely held in another session or container of
/// this computer as on another computer: the word names both, and sends nobody to a computer that may not be.
TEST(ProfileInUse, TheWordNamesThisComputerAsWellAsAnotherOneAndADeafHolderIsToldApart)
{
    const struct {
        AppLanguage language;
        const char* thisComputer;
        const char* anotherComputer;
        const char* notAnswering;
    } cases[] = {
        {AppLanguage::zhCN, "这台电脑", "另一台电脑", "没有响应"},
        {AppLanguage::zhTW, "這台電腦", "另一台電腦", "沒有回應"},
        {AppLanguage::en, "on this computer", "on another computer", "does not respond"},
    };
    for (const auto& [language, thisComputer, anotherComputer, notAnswering] : cases) {
        const auto elsewhere = profileInUseText(ProfileInUse::elsewhere, language);
        EXPECT_THAT(elsewhere.toStdString(), AllOf(HasSubstr(thisComputer), HasSubstr(anotherComputer)));
        const auto deaf = profileInUseText(ProfileInUse::notAnswering, language);
        EXPECT_THAT(deaf.toStdString(), AllOf(HasSubstr(notAnswering), Not(HasSubstr(anotherComputer))));
    }
}

} // namespace
} // namespace jorvex
