/*
 * Drives the signed-out account pages in a real window against the test server: QR sign-in, the
 * device lock, password reset and registration. The tests act by clicks and typing, then compare
 * what the window shows with the requests that the server counted. The fixture reads the window
 * from outside, by decoding a grabbed picture or by walking its items. Server faults and a clock
 * moved by hand fix the order of events that would otherwise race, such as a withdrawn agreement
 * against a code still being created.
 */
#include "core/utils/QrPayload.h"
#include "journeys/account/AccountJourney.h"

#include <QTest>
#include <ZXing/ReadBarcode.h>

namespace jorvex {
namespace {

// Keeps no state of its own: each helper reads the window or the server afresh, so it can be
// polled until the expected value appears.
class SignInWaysJourney : public AccountJourney {
protected:
    /// The ticket that a phone's camera would read off the window; empty when there is no code.
    QString scanTicket() const
    {
        // One byte per pixel, to match the Lum format named below. The image must outlive the
        // decoding, which only borrows its bytes.
        const auto image = window().grabWindow().convertToFormat(QImage::Format_Grayscale8);
        // QImage pads each row to a multiple of four bytes, so the row length goes along with the
        // width: 1001 pixels take 1004 bytes. Without it each row would be read a little further
        // off than the last.
        const auto result = ZXing::ReadBarcode({image.constBits(), image.width(), image.height(),
                                                ZXing::ImageFormat::Lum, int(image.bytesPerLine())},
                                               ZXing::DecodeHints().setFormats(ZXing::BarcodeFormat::QRCode));
        const auto payload = parseZunaroQrPayload(QString::fromStdWString(result.text()));
        return payload ? payload->id : QString();
    }

    // A running total for the whole test, which is why the expected numbers grow from step to
    // step.
    int retirements() const { return server.requestCount("POST /auth/qr-login/cancel/*"); }

    /// How each input that shows looks: its height, and whether a hairline stands in for a box.
    QStringList fieldLooks() const
    {
        QStringList looks;
        // A std::function, because the lambda has to call itself by name. An item that is hidden
        // ends its branch, since its children are hidden with it.
        std::function<void(const QQuickItem&)> visit = [&](const QQuickItem& item) {
            if (!item.isVisible())
                return;
            // Matched by class name, which also takes in types derived from it. An input without
            // an "underlined" property reads as false and so counts as "boxed".
            if (item.inherits("QQuickTextInput")) {
                looks.append(QString("%1 %2")
                                 .arg(item.height())
                                 .arg(item.property("underlined").toBool() ? "underlined" : "boxed"));
            }
            for (const auto* child : item.childItems())
                visit(*child);
        };
        visit(*window().contentItem());
        return looks;
    }
};

TEST_F(SignInWaysJourney, AScannedCodeSignsInAndEveryTicketGivenUpIsRetired)
{
    startClient();
    click("QR login");
    item("Please read and agree to the Terms and Privacy Policy first");
    screenshots("qr-not-agreed");
    EXPECT_EQ(server.requestCount("/auth/qr-login/*"), 0);

    // Holding the answer keeps the creation under way while the agreement is withdrawn. The ticket
    // then arrives unwanted: it has to be cancelled and never drawn.
    server.faults().hold("POST /auth/qr-login/create");
    click("agreement");
    // The request must have reached the server before the second click, or there would be no
    // ticket to give up.
    ASSERT_EVENTUALLY(server.faults().heldCount(), 1);
    click("agreement");
    server.faults().release();
    EXPECT_EVENTUALLY(retirements(), 1);
    EXPECT_EQ(scanTicket(), "");

    click("agreement");
    ASSERT_EVENTUALLY(scanTicket(), Ne(""));
    // Kept so that the refreshed code can be told from the old one; a code that merely shows again
    // would not do.
    const auto expired = scanTicket();
    Clock::advance(2min);
    ASSERT_TRUE(whileTimeFlies([&] { return shows("The QR code has expired*"); }));
    click("Refresh QR Code");
    ASSERT_EVENTUALLY(scanTicket(), AllOf(Ne(""), Ne(expired)));
    EXPECT_EVENTUALLY(retirements(), 2);
    screenshots("qr");

    click("Auto sign in");
    // This answer says "confirmed" and nothing about whose account it is. The sign-in must still
    // end as Bob, whose confirmation is posted next.
    server.faults().answerWith("GET /auth/qr-login/status/*", QJsonObject{{"status", "confirmed"}});
    accepted(server.as("bob").post("/auth/qr-login/confirm/" + scanTicket()));
    ASSERT_TRUE(whileTimeFlies([&] { return router().location() == "/home"; }));
    EXPECT_EVENTUALLY(retirements(), 3);
    for (const auto& poll : server.requests("GET /auth/qr-login/status/*"))
        EXPECT_EQ(poll.queryString, "");

    // "Auto sign in" was clicked before the code was confirmed, so the new start has to reach home
    // without the sign-in page.
    restartClient();
    awaitLocation("/home");
    EXPECT_EQ(signedInName(), "bob");
}

TEST_F(SignInWaysJourney, ThePrintedAddressConfirmsACodeInPlaceOfThePhone)
{
    QString confirmation;
    // The connection lives as long as this object. Declared after the string that the lambda
    // writes to, it is destroyed first, so no signal can reach a dead string.
    const QObject listener;
    QObject::connect(&server.backend(), &devserver::Backend::qrCodeShown, &listener,
                     [&](const QString&, const QString& path) { confirmation = path; });
    const auto open = [&](const QString& path) {
        return server.routes().answer(server.backend(), {.method = "GET", .path = path}).status;
    };
    startClient();
    click("agreement");
    click("QR login");
    ASSERT_EVENTUALLY(scanTicket(), Ne(""));

    // The ticket that anyone can read off the screen is not enough to confirm by address; only the
    // path that the backend announced works.
    EXPECT_EQ(open("/confirm-qr/" + scanTicket() + "/carol"), 404);
    EXPECT_EQ(open(confirmation + "carol"), 200);
    EXPECT_TRUE(whileTimeFlies([&] { return signedInName() == "carol"; }));
}

TEST_F(SignInWaysJourney, ANewDeviceNeedsTheSmsCode)
{
    server.user("alice").deviceLock = true;
    startClient();
    click("Remember password");
    // Code 1001 without the data that verification needs: the client reports it instead of opening
    // the dialog. The next click gets the server's own answer.
    server.faults().answerWith("POST /auth/login", devserver::Response::envelope(1001, "locked"));
    submitSignIn("alice", server.password());
    item("Device lock verification data is invalid. Please try again.");

    click("signIn");
    item("New Device Verification");
    // Cancelling must leave the form usable: the same name and password open the dialog again
    // without being typed anew.
    click("Cancel");
    click("signIn");
    item("New Device Verification");
    // No field is named here, so the dialog itself must have put the focus in its code field.
    type("1a23");
    press(Qt::Key_Return);
    item("Enter a valid verification code");
    screenshots("new-device");
    // The malformed code was refused by the client alone; "0000" below is well formed, so that
    // refusal comes from the server.
    EXPECT_EQ(server.requestCount("POST /auth/device-lock/verify"), 0);

    fill("deviceCode", "0000");
    click("Verify");
    item("Incorrect*");
    fill("deviceCode", server.lastSmsCode());
    click("Verify");
    awaitLocation("/home");
    // The wish to remember the password has to survive the detour through the verification dialog.
    EXPECT_EQ(await(windowsLoginProvider().remembered()), (RememberedLogin{"alice", server.password()}));
}

TEST_F(SignInWaysJourney, SignInRegistrationResetAndPhoneBindingShowOneKindOfField)
{
    const auto allAlike = Each(Eq("38 underlined"));
    server.setSetting("registration_mode", "both");
    startClient();
    item("username");
    // The count matters as much as the look: Each also holds for an empty list, so a page without
    // inputs would pass without it.
    EXPECT_THAT(fieldLooks(), AllOf(SizeIs(2), allAlike));
    click("Register Now");
    // Waiting for a field that only the new page has keeps the inputs of the page before out of
    // the count.
    item("repeatedPassword");
    EXPECT_THAT(fieldLooks(), AllOf(SizeIs(3), allAlike));
    click("Phone");
    item("code");
    EXPECT_THAT(fieldLooks(), AllOf(SizeIs(4), allAlike));
    click("back");
    click("Forgot password");
    item("repeatedPassword");
    EXPECT_THAT(fieldLooks(), AllOf(SizeIs(4), allAlike));
    screenshots("reset-fields");
    click("back");

    signIn("alice");
    router().show({"Jorvex.Settings/BindPhonePage", {{"currentPhone", "13900000001"}}});
    item("oldCode");
    EXPECT_THAT(fieldLooks(), AllOf(SizeIs(3), allAlike));
    screenshots("change-phone-fields");
}

TEST_F(SignInWaysJourney, AResetPasswordSignsInUnderTheNameThatTheServerRecalls)
{
    startClient();
    click("Forgot password");
    fill("phone", server.user("carol").phone);
    // The message under the fields makes room below itself: the card does not move.
    const auto phoneAt = rectOf("phone");
    click("code > sendCode");
    item("Verification code sent");
    screenshots("reset-code-sent");
    // The program's own words follow a change of language; they were not fixed when they were said.
    setLanguage(AppLanguage::zhCN);
    item("验证码已发送");
    setLanguage(AppLanguage::en);
    item("Verification code sent");
    // A message that slides in could shift the card for a few frames and put it back, which a
    // single look would miss.
    for (int frame = 0; frame < 30; ++frame) {
        settle();
        EXPECT_EQ(rectOf("phone"), phoneAt);
    }
    fill("code", server.lastSmsCode());
    // Differs from the repeated one by a single character, a space for the hyphen, at equal
    // length, so only the comparison can refuse it.
    fill("newPassword", "brand new");
    fill("repeatedPassword", "brand-new");
    click("Reset Password");
    item("The two passwords do not match");
    screenshots("reset");
    setLanguage(AppLanguage::zhTW);
    item("兩次輸入的密碼不一致");
    setLanguage(AppLanguage::en);

    fill("newPassword", "brand-new");
    // With the clock frozen the success message stays until the test moves time on; otherwise the
    // page could leave before the message is seen.
    Clock::freeze();
    click("Reset Password");
    item("Password reset. Account: carol");
    Clock::advance(1200ms);
    // Only a phone number was entered, so the name in the sign-in form has to come from the
    // server's answer.
    EXPECT_EVENTUALLY(textOf("username"), "carol");
    submitSignIn("carol", "brand-new");
    awaitLocation("/home");
}

// A message under a form's fields comes with a sent code or a refusal, and goes with the next edit, when the
// user has moved on to the button under it: that button stays where the pointer found it.
TEST_F(SignInWaysJourney, AFormsMessageComesAndGoesWithoutMovingTheButtonUnderIt)
{
    // Clicks a bare point instead of looking the button up, so it lands only if the button is
    // still where it was measured.
    const auto clickAt = [&](QPointF point) {
        QTest::mouseClick(&window(), Qt::LeftButton, {}, point.toPoint());
    };
    startClient();
    click("Forgot password");
    fill("phone", server.user("carol").phone);
    // Measured before the first message, as the place that each later step is compared with.
    const auto reset = rectOf("Reset Password");
    click("code > sendCode");
    item("Verification code sent");
    EXPECT_EQ(rectOf("Reset Password"), reset);
    fill("code", server.lastSmsCode());
    waitUntilGone("Verification code sent");
    EXPECT_EQ(rectOf("Reset Password"), reset);
    ASSERT_TRUE(whileTimeFlies([&] { return textOf("code > sendCode") == "Send Code"; }, 1s, 2min));
    // The new password is still empty, so this click brings a refusal, the second kind of message
    // in the same place.
    clickAt(reset.center());
    item("The new password must be 6-20 characters");
    EXPECT_EQ(rectOf("Reset Password"), reset);
    screenshots("reset-message-kept");

    click("Back to Login");
    click("Register Now");
    const auto next = rectOf("Next");
    click("Next");
    item("Please enter a username");
    EXPECT_EQ(rectOf("Next"), next);
    fill("username", "newcomer");
    waitUntilGone("Please enter a username");
    EXPECT_EQ(rectOf("Next"), next);
    click("back");

    signIn("alice");
    openSettings();
    click("settingsList > Account and security");
    click("passwordRow");
    const auto confirm = rectOf("confirmCode");
    click("accountCode > sendCode");
    item("Verification code sent");
    EXPECT_EQ(rectOf("confirmCode"), confirm);
    screenshots("account-code-sent");
}

} // namespace
} // namespace jorvex
