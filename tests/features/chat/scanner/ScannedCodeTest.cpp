/*
 * Checks how scanned texts and the server's answers to them are read. readScannedCode() turns the
 * texts of one scan into a kind with a payload or an address, and joinedChat() and scannedUser()
 * fill the records shown afterwards from loosely typed JSON. The first two tests are strict, as a
 * code may come from anywhere and its id later becomes part of a request. The last two are
 * lenient: missing or oddly typed fields get a substitute instead of an error.
 */
#include "features/chat/tools/scanner/ScannedCode.h"
#include "core/network/ApiConfig.h"
#include "features/chat/tools/scanner/QRScannerPageState.h"
#include "support/Testing.h"

namespace jorvex {
namespace {

using Kind = ScannedCode::Kind;

// Builds the expected result for a code that is accepted, with the id already decoded.
ScannedCode code(ZunaroQrType type, const QString& id)
{
    return {.kind = Kind::code, .payload = {type, id}};
}

TEST(ScannedCode, OneOfOurCodesIsReadAndAnythingElseIsRefused)
{
    const QUrl download("https://www.jorvex.example");
    // A scan with no text, or only blank ones, gives a default result and is not reported as
    // unrecognised. Scheme and type are read in any letter case, the id as written. An id of "."
    // or ".." is refused even when encoded, because as a path segment it would stand for a folder
    // and not a name. An encoded line break, an empty id and one a single character over the limit
    // are refused as well.
    const struct {
        QStringList texts;
        ScannedCode expected;
    } cases[] = {
        {{}, {}},
        {{"", "  "}, {}},
        {{" zunaro://user/u-42 "}, code(ZunaroQrType::user, "u-42")},
        {{"ZUNARO://USER/u-42"}, code(ZunaroQrType::user, "u-42")},
        {{"zunaro://group/team-1"}, code(ZunaroQrType::group, "team-1")},
        {{"zunaro://login/ticket-9", "zunaro://login/ticket-9"}, code(ZunaroQrType::login, "ticket-9")},
        // A slash that the code encodes stays inside the id, which later travels as one encoded segment.
        {{"zunaro://group/..%2Fc1%2Fclear-both%3F"}, code(ZunaroQrType::group, "../c1/clear-both?")},
        // Of several codes the first with any text decides, even where a later one would be ours.
        {{"zunaro://user/u-1", "zunaro://group/g-1"}, code(ZunaroQrType::user, "u-1")},
        {{" ", "", "zunaro://group/g-1", "zunaro://user/u-1"}, code(ZunaroQrType::group, "g-1")},
        {{"plain text", "zunaro://user/u-1"}, {.kind = Kind::unrecognised}},
        {{"https://example.org/zunaro"}, {.kind = Kind::unrecognised}},
        {{"zunaro://wallet/w-1"}, {.kind = Kind::unrecognised}},
        {{"zunaro://user/"}, {.kind = Kind::unrecognised}},
        {{"zunaro://group/.."}, {.kind = Kind::unrecognised}},
        {{"zunaro://group/%2E%2E"}, {.kind = Kind::unrecognised}},
        {{"zunaro://login/."}, {.kind = Kind::unrecognised}},
        {{"zunaro://user/a%0Ab"}, {.kind = Kind::unrecognised}},
        {{"zunaro://user/" + QString(maxScannedIdLength + 1, 'a')}, {.kind = Kind::unrecognised}},
        {{"zunaro://user/u-1?" + QString(10'000, 'x')}, {.kind = Kind::unrecognised}},
        {{"plain text"}, {.kind = Kind::unrecognised}},
    };
    // The message on failure is cut to 80 characters, since one case is over ten thousand long.
    for (const auto& [texts, expected] : cases)
        EXPECT_EQ(readScannedCode(texts, download), expected) << texts.join(" | ").left(80).toStdString();
}

TEST(ScannedCode, TheDownloadAddressIsKnownOnlyAsItStands)
{
    const QUrl download("https://www.jorvex.example");
    const ScannedCode opens{.kind = Kind::download, .address = download};
    const ScannedCode refused{.kind = Kind::unrecognised};
    // The address has to match from end to end. A comparison of beginnings would let through the
    // longer host, the added port and the fragment, and even a lone slash at the end is a
    // difference.
    const struct {
        QString text;
        ScannedCode expected;
    } cases[] = {
        {"https://www.jorvex.example", opens},
        {"  https://www.jorvex.example\n", opens},
        // Scheme and host are the same in any letter case; path, query and fragment are not.
        {"HTTPS://WWW.Jorvex.Example", opens},
        {"https://www.jorvex.example/", refused},
        {"https://www.jorvex.example/#windows", refused},
        {"https://www.jorvex.example?ref=x", refused},
        {"http://www.jorvex.example", refused},
        {"https://user@www.jorvex.example", refused},
        {"https://www.jorvex.example.evil.example", refused},
        {"https://www.jorvex.example:8443", refused},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(readScannedCode({text}, download), expected) << text.toStdString();
    // Without a download address of its own, the product knows none.
    EXPECT_EQ(readScannedCode({"https://www.jorvex.example"}, std::nullopt), refused);
}

TEST(JoinedChat, AnAnswerWithoutNameOrTypeOpensAGroupNamedGroup)
{
    // Numbers and strings are both accepted: the id 7 becomes "7", and the type "3" means a
    // channel. An unreadable or missing type falls back to a group. A missing name becomes
    // "Group", but an empty one is kept. Without an id the result has an empty one, which the
    // caller has to expect.
    const struct {
        QByteArray answer;
        SelectedChatInfo expected;
    } cases[] = {
        {R"({"chat_id": "g1", "chat_name": "Hikers", "chat_type": 2})", {"g1", "Hikers", {}, "group"}},
        {R"({"chat_id": 7, "chat_type": "3"})", {"7", "Group", {}, "channel"}},
        {R"({"chat_id": "g2", "chat_name": "", "chat_type": "x"})", {"g2", "", {}, "group"}},
        {R"({"chat_id": "g3", "chat_avatar": " https://elsewhere.example/a.png "})",
         {"g3", "Group", "https://elsewhere.example/a.png", "group"}},
        {R"({"chat_name": "Nowhere"})", {"", "Nowhere", {}, "group"}},
    };
    for (const auto& [answer, expected] : cases)
        EXPECT_EQ(joinedChat(Json::parse(answer)), expected) << answer.toStdString();
}

TEST(ScannedUser, TheNameIsTheNicknameThenTheUsernameThenUser)
{
    // The id may be a number here too. The avatar is trimmed before ApiConfig::getMediaUrl() is
    // applied, and a blank one stays empty instead of becoming an address without a file. A null
    // bio is read as empty.
    const struct {
        QByteArray record;
        ScannedUser expected;
    } cases[] = {
        {R"({"id": "u1", "nickname": "Bob", "username": "bob", "avatar": " /uploads/b.png ", "bio": "Hi"})",
         {"u1", "Bob", "bob", ApiConfig::getMediaUrl("/uploads/b.png"), "Hi"}},
        // An empty nickname is a name; a missing or null one is not.
        {R"({"id": "u2", "nickname": "", "username": "carol"})", {"u2", "", "carol", {}, {}}},
        {R"({"id": 3, "nickname": null, "username": "dan", "avatar": "  "})", {"3", "dan", "dan", {}, {}}},
        {R"({"bio": null})", {"", "User", {}, {}, {}}},
    };
    for (const auto& [record, expected] : cases)
        EXPECT_EQ(scannedUser(Json::parse(record)), expected) << record.toStdString();
}

} // namespace
} // namespace jorvex
