#include "features/chat/tools/scanner/ScannedCode.h"
#include "support/Testing.h"

namespace jorvex {
namespace {

using Kind = ScannedCode::Kind;

ScannedCode code(ZunaroQrType type, const QString& id)
{
    return {.kind = Kind::code, .payload = {type, id}};
}

TEST(ScannedCode, OneOfOurCodesIsReadAndAnythingElseIsRefused)
{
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
        {{"zunaro://user/u-1", "zunaro://group/g-1"}, {.kind = Kind::several}},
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
    for (const auto& [texts, expected] : cases)
        EXPECT_EQ(readScannedCode(texts), expected) << texts.join(" | ").left(80).toStdString();
}

} // namespace
} // namespace jorvex
