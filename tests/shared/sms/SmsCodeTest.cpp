/*
 * Checks the asking for a login code by text message: which numbers are let through, when a
 * further request is turned away and how long the pause lasts. The fixture stands in for the
 * server by recording the numbers asked for and completing the answer when the test says so. Time
 * is frozen and moved by hand.
 */
#include "shared/sms/SmsCode.h"

#include "support/Testing.h"

namespace jorvex {
namespace {

/// A form's code with a server that answers when told.
class FormCode : public ContainerTest {
protected:
    FormCode()
    {
        Clock::freeze();
        QObject::connect(&sms, &SmsCode::asking, [this] { ++askings; });
    }

    Task<SmsCodeAnswer> request(const QString& phone)
    {
        return sms.request(phone, isMainlandPhone, [this](const QString& number) {
            asked.append(number);
            // A new completer for each request, since the last one may already be completed.
            answer = {};
            return answer.task();
        });
    }

    SmsCode sms;
    QStringList asked;
    int askings = 0;
    Completer<ApiResponse<>> answer;
};

TEST_F(FormCode, AsksOnlyForANumberThatTheRuleTakesAndOnlyOnceAMinute)
{
    const auto refused = await(request("12900000000"));
    EXPECT_EQ(refused.outcome, SmsCodeAnswer::refusedPhone);
    EXPECT_THAT(asked, IsEmpty());

    const auto first = request("13900000000");
    settle();
    EXPECT_TRUE(sms.isSending());
    EXPECT_EQ(await(request("13900000000")).outcome, SmsCodeAnswer::notAsked) << "one is on its way";
    answer.complete(ApiResponse<>(0, {}));
    EXPECT_EQ(await(first).outcome, SmsCodeAnswer::sent);
    EXPECT_EQ(sms.property("secondsLeft").toInt(), 60);
    EXPECT_EQ(await(request("13900000000")).outcome, SmsCodeAnswer::notAsked) << "one was just sent";

    // The pause is 60 seconds: after 59 it still holds, and at exactly 60 it is over.
    Clock::advance(59s);
    EXPECT_FALSE(sms.canSend());
    Clock::advance(1s);
    EXPECT_TRUE(sms.canSend());
    const auto second = request("13900000001");
    // Nothing settles in between, so request() must have reached the server function before it
    // returned. Otherwise this would complete the previous answer again.
    answer.complete(ApiResponse<>(1, "Too many codes"));
    const auto failed = await(second);
    EXPECT_EQ(failed.outcome, SmsCodeAnswer::failed);
    EXPECT_EQ(failed.message, "Too many codes");
    EXPECT_TRUE(sms.canSend()) << "a refused request starts no pause";
    EXPECT_THAT(asked, ElementsAre("13900000000", "13900000001"));
    // The signal comes for the two requests that reached the server, not for the refused number or
    // the two turned away.
    EXPECT_EQ(askings, 2);
}

} // namespace
} // namespace jorvex
