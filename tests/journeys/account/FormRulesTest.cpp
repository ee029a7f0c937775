/*
 * Checks rules that need no page: which problem a registration or reset form reports first, how
 * raw device records are counted, how an invitation is worded when fields are missing, and how a
 * crop frame stays within its picture. Most of it is tables of input and expected result, in which
 * neighbouring rows differ by little, so they also fix the order of the checks and the exact
 * limits.
 */
#include "core/services/device_sessions/DeviceCount.h"
#include "features/auth/register/RegisterRules.h"
#include "features/auth/reset/ResetRules.h"
#include "features/meeting/MeetingEvents.h"
#include "shared/crop/CropFrame.h"
#include "support/Testing.h"

namespace jorvex {
namespace {

using AccountRules = ContainerTest;

TEST_F(AccountRules, TheAccountStepNamesItsFirstProblem)
{
    const auto named = [](const char* name, const char* password, const char* repeated) {
        return RegisterForm{.username = name, .password = password, .repeatedPassword = repeated};
    };
    const auto byPhone = [](const char* phone, const char* code) {
        return RegisterForm{true, {}, phone, code, "secret", "secret"};
    };
    // The middle value is an objection to the username from elsewhere. It ranks after the length
    // of the name and before the password, so abc with an empty password reports Taken. Passwords
    // are compared with their spaces, so a trailing one is a mismatch. By phone the objection is
    // ignored, as the last row passes in spite of it.
    const std::tuple<RegisterForm, QString, QString> cases[] = {
        {named("", "", "x"), "", "Please enter a username"},
        {named("ab", "", "x"), "", "Username must be at least 3 characters"},
        {named("abc", "", "x"), "Taken", "Taken"},
        {named("abc", "", "x"), "", "Please enter a password"},
        {named("abc", "12345", "x"), "", "Password must be at least 6 characters"},
        {named("abc", "123456", "123456 "), "", "The two passwords do not match"},
        {named("abc", "123456", "123456"), "", ""},
        {byPhone("12900000000", "123456"), "", "Check phone number and code"},
        {byPhone("13900000000", "12345"), "", "Check phone number and code"},
        {byPhone("13900000000", "123456"), "Taken", ""},
    };
    for (const auto& [form, objection, problem] : cases)
        EXPECT_EQ(accountStepProblem(form, objection), problem);
}

TEST_F(AccountRules, TheResetFormTakesAnyBoundNumberAndShortCodes)
{
    // Spaces around the number are dropped, so the second row gets as far as its code, where three
    // digits are too few and four suffice. The prefix 120 is accepted here, whereas registration
    // refuses 129. The repeated password keeps its trailing space and so differs.
    const std::pair<ResetForm, QString> cases[] = {
        {{"1200000000", "1234", "secret", "secret"}, "Please enter a valid phone number"},
        {{" 12000000000 ", "123", "secret", "secret"}, "Please enter the SMS verification code"},
        {{"12000000000", "1234", "short", "short"}, "The new password must be 6-20 characters"},
        {{"12000000000", "1234", "secret", "secret "}, "The two passwords do not match"},
        {{"12000000000", "1234", "secret", "secret"}, ""},
    };
    for (const auto& [form, problem] : cases)
        EXPECT_EQ(resetFormProblem(form), problem);
}

TEST_F(AccountRules, DevicesCountOncePerId)
{
    // Both spellings of a are one device after trimming. When no record has an id the records
    // themselves are counted, so two empty objects and a bare number give 3.
    const std::pair<QByteArray, int> cases[] = {
        {R"([{"device_id": "a"}, {"device_id": " a "}, {"device_id": 7}, {}])", 2},
        {R"([{}, {}, 3])", 3},
        {"[]", 0}};
    for (const auto& [records, count] : cases)
        EXPECT_EQ(countDevices(Json::parse(records).items()), count);
}

TEST_F(AccountRules, AnInvitationFillsInWhatItsEventLeavesOut)
{
    // A title of blanks counts as none, so no colon follows, and a missing name and type become
    // Member and Video.
    EXPECT_EQ(meetingInvitationText(QJsonObject{{"title", "  "}}),
              "Member invited you to join Video Group Meeting");
    // The title %1 must come through as it is; chained arg() calls could take it for a place
    // marker and fill it.
    EXPECT_EQ(meetingInvitationText(
                  QJsonObject{{"inviter_name", "Bob"}, {"meeting_type", "voice"}, {"title", "%1"}}),
              "Bob invited you to join Voice Group Meeting: %1");
}

TEST(CropFrameRules, TheFrameKeepsItsShapeAndStaysOnThePicture)
{
    // The values are the picture's size, the frame's width to height ratio, where 0 leaves the
    // shape free, and the smallest side. In tiny that smallest side exceeds the picture itself, so
    // the picture's height of 2 becomes the limit.
    const CropFrameRules square{{400, 200}, 1, 20}, free{{400, 200}, 0, 20}, tiny{{3, 2}, 1, 20};
    const QRectF frame(120, 20, 160, 160);
    // Scaling keeps the centre (200, 100): a factor of 10 stops at the height, 200, and 0.01 stops
    // at 20. Resizing holds the opposite side: pulling the top left corner by -100 would give 260,
    // but only 180 fits above the bottom edge at 180, so the frame starts at (100, 0). The free
    // frame keeps its right edge at 280 and shrinks to 20.
    const std::pair<QRectF, QRectF> cases[] = {
        {square.initial(0.8), frame},
        {free.initial(0.5), {100, 50, 200, 100}},
        {square.moved(frame, {999, -999}), {240, 0, 160, 160}},
        {square.scaled(frame, 10), {100, 0, 200, 200}},
        {square.scaled(frame, 0.01), {190, 90, 20, 20}},
        {square.resized(frame, Qt::LeftEdge | Qt::TopEdge, {-100, 0}), {100, 0, 180, 180}},
        {square.resized(frame, Qt::BottomEdge, {0, -60}), {120, 20, 100, 100}},
        {free.resized(frame, Qt::LeftEdge, {999, 50}), {260, 20, 20, 160}},
        {tiny.scaled(tiny.initial(0.8), 0.5), {0.5, 0, 2, 2}},
        {square.pixels({239.6, 39.5, 160.4, 160.4}), {240, 40, 160, 160}},
    };
    for (const auto& [actual, expected] : cases)
        EXPECT_EQ(actual, expected) << QDebug::toString(actual).toStdString();
}

} // namespace
} // namespace jorvex
