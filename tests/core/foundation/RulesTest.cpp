/*
 * Checks small rules that turn outside text into something the program can use: links, QR codes,
 * names, ids, versions, file names and the table of translations. Most tests run a table of inputs
 * through one function, and refused input shows as an empty or a fallback value.
 */
#include "core/i18n/AppLocalizations.h"
#include "core/i18n/TextTable.h"
#include "core/utils/AppVersion.h"
#include "core/utils/Json.h"
#include "core/utils/Links.h"
#include "core/utils/PublicIdentity.h"
#include "core/utils/QrPayload.h"
#include "core/utils/Text.h"
#include "support/Testing.h"

namespace jorvex {
namespace {

TEST(Links, EndWhereTheSentenceGoesOn)
{
    const struct {
        QString text;
        QStringList links;
    } cases[] = {
        {"看https://a.cn/x，好", {"https://a.cn/x"}},
        {"see www.a.com. Then", {"www.a.com"}},
        {"(http://a.com/x!)", {"http://a.com/x!"}},
        {"http://a.com/f(x)", {"http://a.com/f(x)"}},
        {"http://a.com/1,2,HTTP://b.com;www.c.com", {"http://a.com/1,2", "HTTP://b.com", "www.c.com"}},
        {"https:///path http://bank.com@evil.com", {}},
        {"http://a.com/" + QString(200'000, 'x'), {"http://a.com/" + QString(200'000, 'x')}},
    };
    for (const auto& [text, links] : cases)
        EXPECT_TRUE(LinkUtils::extractLinks(text) == links) << text.left(60).toStdString();
}

TEST(Links, OnlyWebAddressesOpen)
{
    // An address without a scheme gets https. Port 65536 is one above the highest there is. A
    // refused text has no value and compares as the empty address.
    const struct {
        QString text;
        QString address;
    } cases[] = {
        {" www.a.com:8080/x ", "https://www.a.com:8080/x"},
        {"//a.com", "https://a.com"},
        {"http://a.com/?mail=b@c", "http://a.com/?mail=b@c"},
        {"file:///etc/passwd", ""},
        {"javascript:alert(1)", ""},
        {"http://a.com/a b", ""},
        {"http://a.com\\@b.com", ""},
        {"http://@a.com", ""},
        {"http://a.com:65536", ""},
        {"", ""},
    };
    for (const auto& [text, address] : cases)
        EXPECT_EQ(LinkUtils::webUri(text).value_or(QUrl()).toString(), address) << text.toStdString();
}

TEST(QrPayload, NeedsAKnownKindAndAnId)
{
    // The scheme and the kind are read in any case, but the id keeps its own: "Ab" stays "Ab".
    EXPECT_EQ(parseZunaroQrPayload(" ZUNARO://USER/Ab "), (ZunaroQrPayload{ZunaroQrType::user, "Ab"}));
    EXPECT_EQ(parseZunaroQrPayload(buildGroupQrPayload("7") + "/more"),
              (ZunaroQrPayload{ZunaroQrType::group, "7"}));
    // "%20" decodes to a blank, which is no id.
    for (const auto* text : {"zunaro://login", "zunaro://login/%20", "zunaro://shop/1", "https://user/1"})
        EXPECT_FALSE(parseZunaroQrPayload(text)) << text;
}

TEST(PublicIdentity, InternalIdsNeverShow)
{
    for (const auto& name :
         {newUuid(), newUuid().remove('-'), "uuid: " + newUuid(), QString("User_ID #12"), QString("NULL")})
        EXPECT_EQ(publicDisplayName(name, "User"), "User") << name.toStdString();
    // The word "uid" alone does not make a name internal; this one is only trimmed.
    EXPECT_EQ(publicDisplayName(" uid fan ", "User"), "uid fan");
    // Six digits pass and seven do not.
    EXPECT_EQ(publicCloudId(" 123456 "), "123456");
    EXPECT_EQ(publicCloudId("1234567"), "");
}

TEST(JsonId, TakesAWholeNumberOrATextAndNamesNobodyForAnythingElse)
{
    // 42.0 is a whole number and gives "42". 1e300 is whole too, but far beyond any integer type,
    // so it names nobody, just like 4.5.
    const struct {
        const char* json;
        QString id;
    } cases[] = {
        {R"({"id": 42})", "42"},
        {R"({"id": 42.0})", "42"},
        {R"({"id": "u-7"})", "u-7"},
        {R"({"id": ""})", ""},
        {R"({"id": 4.5})", ""},
        {R"({"id": 1e300})", ""},
        {R"({"id": true})", ""},
        {R"({"id": {"a": 1}})", ""},
        {R"({"id": [1]})", ""},
        {R"({"id": null})", ""},
        {R"({})", ""},
    };
    for (const auto& [json, id] : cases)
        EXPECT_EQ(Json::parse(json)["id"].idText(), id) << json;
}

TEST(AppVersion, OrdersByNumbersThenByBuild)
{
    // Missing parts count as 0, so "1.2" equals "1.2.0", and a missing build comes before build 5.
    // A number too large for 64 bits counts as 0 as well, which makes the last pair equal.
    const struct {
        QString left;
        QString right;
        int order;
    } cases[] = {
        {"1.2", "1.2.0", 0},
        {"1.2.10", "1.2.9", 1},
        {"2.0.0+4", "2.0.0+5", -1},
        {"2.0.0+5", "2", 1},
        {"release-1-beta-2", "1.2", 0},
        {" ", "0.0.1", -1},
        {"99999999999999999999.1", "0.1", 0},
    };
    for (const auto& [left, right, order] : cases)
        EXPECT_EQ(compareAppVersionOrder(left, right), order) << left.toStdString();
}

TEST(SafeFileName, LeavesNoWayOutOfTheFolder)
{
    for (const auto* name :
         {"../../x.txt", "..\\x.txt", "..", "C:x", "con.txt", "a\u202Etxt.exe", " . ", ""}) {
        const auto safe = safeFileName(name);
        // The pattern finds separators, colons, U+202E, which reverses the text shown after it,
        // names of dots alone or of nothing, and the Windows device name con.
        EXPECT_FALSE(safe.contains(QRegularExpression(R"([/\\:\x{202E}]|^\.*$|^con\.)")))
            << safe.toStdString();
    }
    // 300 characters of three bytes make 900 bytes in UTF-8. The limit is in bytes, and the cut
    // must spare the extension.
    const auto shortened = safeFileName(QString("长").repeated(300) + ".pdf");
    EXPECT_TRUE(shortened.endsWith(".pdf"));
    EXPECT_LE(shortened.toUtf8().size(), 255);
}

TEST(TextTable, EveryKeyIsUniqueAndKeepsItsPlaceholdersInEveryLanguage)
{
    // Collects the names as a set, since a translation may put its placeholders in another order.
    const auto placeholders = [](const QString& text) {
        QSet<QString> found;
        for (const auto& match : QRegularExpression(R"(\{\w+\})").globalMatch(text))
            found.insert(match.captured());
        return found;
    };
    QSet<QString> keys;
    for (const auto& entry : textTable()) {
        keys.insert(entry.key);
        EXPECT_TRUE(placeholders(entry.zhTW) == placeholders(entry.zhCN)) << entry.key;
        EXPECT_TRUE(placeholders(entry.en) == placeholders(entry.zhCN)) << entry.key;
    }
    // A set holds a repeated key once, so the sizes match only if no key occurs twice.
    EXPECT_EQ(size_t(keys.size()), textTable().size());
    EXPECT_EQ(localized("count_suffix"), "");
    EXPECT_EQ(localized("no_such_key"), "no_such_key");
    EXPECT_EQ(AppLocalizations(AppLanguage::zhTW).get("public_id_pending"), QString("Jorvex號待生成"));
}

} // namespace
} // namespace jorvex
