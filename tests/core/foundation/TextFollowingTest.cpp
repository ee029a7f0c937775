/*
 * Checks that a text of the interface, given with the language it was made in, is found again in
 * another language, while other texts come back unchanged. Single texts go through inLanguage, and
 * menu-like rows through textsInLanguage.
 */
#include "core/i18n/TextFollowing.h"
#include "core/i18n/AppLocalizations.h"
#include "support/Testing.h"

namespace jorvex {
namespace {

TEST(TextFollowing, OnlyTheInterfacesOwnTextsChangeLanguage)
{
    // Picking in English makes the other two forms known as well, which the case that starts from
    // the Simplified Chinese form relies on.
    const auto picked = pickText("稍后再试", "稍後再試", "Try again later", AppLanguage::en);
    const struct {
        QString text;
        AppLanguage madeIn;
        AppLanguage language;
        QString expected;
    } cases[] = {
        {localized("cancel"), currentLanguage(), AppLanguage::en, "Cancel"},
        {"刪除", AppLanguage::zhTW, AppLanguage::zhCN, "删除"},
        {picked, AppLanguage::en, AppLanguage::zhTW, "稍後再試"},
        {"稍后再试", AppLanguage::zhCN, AppLanguage::en, "Try again later"},
        // Names, what a server says and texts filled in with values are no texts of the interface.
        {"Ada", AppLanguage::en, AppLanguage::zhCN, "Ada"},
        {"Delete Ada?", AppLanguage::en, AppLanguage::zhCN, "Delete Ada?"},
        // A text is known by its form in the language that it was made in.
        {"Delete", AppLanguage::zhCN, AppLanguage::en, "Delete"},
    };
    for (const auto& [text, madeIn, language, expected] : cases)
        EXPECT_EQ(inLanguage(text, madeIn, language), expected) << text.toStdString();
}

TEST(TextFollowing, APickMadeAfterTheFirstChangeOfLanguageFollowsToo)
{
    // This change of language comes first on purpose: a table filled once at that point would lack
    // the pick made below.
    EXPECT_EQ(inLanguage("删除", AppLanguage::zhCN, AppLanguage::en), "Delete");
    const auto picked = pickText("稍后同步", "稍後同步", "Sync later", AppLanguage::zhCN);
    EXPECT_EQ(inLanguage(picked, AppLanguage::zhCN, AppLanguage::en), "Sync later");
}

TEST(TextFollowing, ARowsLabelAndTitleFollowButNotItsKey)
{
    // The key and the icon are spelled like a text but are read by code, so they must stay as they
    // are.
    const QVariantList rows{QVariantMap{{"key", "delete"}, {"label", "Delete"}, {"icon", "delete"}},
                            QVariantMap{{"title", "Copy"}}};
    const QVariantList expected{QVariantMap{{"key", "delete"}, {"label", "删除"}, {"icon", "delete"}},
                                QVariantMap{{"title", "复制"}}};
    EXPECT_EQ(textsInLanguage(rows, AppLanguage::en, AppLanguage::zhCN), expected);
    // A value that is no list comes back as it is.
    EXPECT_EQ(textsInLanguage(QVariant(3), AppLanguage::en, AppLanguage::zhCN), QVariant(3));
}

} // namespace
} // namespace jorvex
