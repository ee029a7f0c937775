/*
 * Registers new users by username and by phone, then runs the crop pages on pictures drawn for the
 * test. Both registrations go through two steps, account and profile, and end at "/home"; values
 * entered in one step must survive a return to the other. Server settings that decide what the
 * form asks for are set before the client starts. Crop results are checked by the pixels and sizes
 * of the finished picture.
 */
#include "journeys/account/AccountJourney.h"
#include "shared/crop/Cropping.h"
#include "support/files/ScriptedFileChooser.h"
#include "support/media/MediaTest.h"

#include <QPainter>
#include <QTest>

namespace jorvex {
namespace {

using RegistrationJourney = AccountJourney;

TEST_F(RegistrationJourney, ANewUserRegistersWithAPhotoAndSignsOut)
{
    const auto photo = scratchPath("me.png");
    ASSERT_TRUE(QImage::fromData(encodedPicture({2400, 1200}, Qt::darkCyan)).save(photo));
    ScriptedFileChooser::install().files = {photo};
    server.setSetting("require_invite_code", true);
    startClient();
    click("Register Now");
    item("Step 1 · Account");

    fill("username", "bob");
    fill("password", "secret-1");
    fill("repeatedPassword", "secret-1");
    item("nameIsRefused");
    click("Next");
    EXPECT_TRUE(shows("Step 1 · Account"));
    screenshots("register-account");

    // A "Next" during the check is answered when the check is: with what else is wrong, or the next step.
    fill("repeatedPassword", "secret-2");
    server.faults().hold("POST /auth/check-username");
    fill("username", "da-ve");
    ASSERT_EVENTUALLY(server.faults().heldCount(), 1);
    click("Next");
    item("Checking username availability...");
    server.faults().release();
    item("nameIsFree");
    item("The two passwords do not match");
    EXPECT_FALSE(shows("Checking username availability..."));
    fill("repeatedPassword", "secret-1");
    click("Next");

    item("Step 2 · Profile");
    // Typed without naming a field: the nickname must have the focus when the step opens.
    type("Dave");
    click("back");
    EXPECT_EVENTUALLY(textOf("username"), "dave");
    click("Next");
    click("photo");
    // The 2400 by 1200 photo arrives at half its size with its shape kept.
    EXPECT_EVENTUALLY(item("avatarPicture").property("naturalSize").toSize(), QSize(1200, 600));
    click("agreement");
    fill("inviteCode", "  ");
    click("Finish registration");
    item("An invite code is required for registration");
    screenshots("register-profile");
    // The page's own words follow a change of language.
    setLanguage(AppLanguage::zhTW);
    item("目前註冊必須填寫邀請碼");
    setLanguage(AppLanguage::en);
    fill("inviteCode", server.user("alice").shortId);
    click("Finish registration");

    awaitLocation("/home");
    EXPECT_EQ(server.user("dave").nickname, "Dave");
    EXPECT_EVENTUALLY(authServiceProvider().user()->avatar.toStdString(), HasSubstr("/uploads/"));

    openSettings();
    clickAtEndOfSettings("Logout");
    screenshots("sign-out");
    click("Sign out");
    awaitLocation("/login");
    EXPECT_THAT(server.backend().accounts().sessionsOf(server.userId("dave")), IsEmpty());
}

TEST_F(RegistrationJourney, ARefusedPhoneRegistrationReturnsToItsFirstStep)
{
    server.setSetting("registration_mode", "both");
    startClient();
    click("Register Now");
    item("Step 1 · Account");
    click("Phone");
    fill("password", "secret-1");
    fill("repeatedPassword", "secret-1");
    fill("phone", "12900000009");
    click("sendCode");
    item("Enter a mainland China phone number");
    fill("code", "1");
    // Changing the number must empty the code that was typed for the old one.
    fill("phone", "13900000009");
    EXPECT_EQ(item("code").property("text"), "");

    enterSmsCode("code");
    EXPECT_FALSE(item("sendCode").isEnabled());
    screenshots("register-phone");
    // The wrong code gets past the first step and is refused when the registration is finished;
    // the refusal then leads back to that step.
    fill("code", "000000");
    click("Next");
    fill("nickname", "Erin");
    click("agreement");
    click("Finish registration");

    item("Step 1 · Account");
    // The button is disabled after sending, and its wait is over once the clock is 60 seconds on.
    // No new code is requested: the last one sent is still accepted, and nickname and agreement
    // are kept.
    Clock::advance(60s);
    item("Send code");
    fill("code", server.lastSmsCode());
    click("Next");
    click("Finish registration");
    awaitLocation("/home");
    EXPECT_EQ(authServiceProvider().user()->phone, "13900000009");
}

TEST_F(RegistrationJourney, TheCropPagesYieldWhatTheFrameSelects)
{
    QImage halves(800, 400, QImage::Format_RGB32);
    halves.fill(Qt::red);
    // The painter is a temporary, so painting has ended before the image is saved.
    QPainter(&halves).fillRect(400, 0, 400, 400, Qt::blue);
    const auto path = scratchPath("halves.png");
    ASSERT_TRUE(halves.save(path));
    startClient();
    awaitLocation("/login");
    EXPECT_EQ(await(showAvatarCropDialog(scratchPath("missing.png"), "Crop")), "");

    // Not awaited yet: the result comes after "Save", which has to be clicked first.
    const auto avatar = showAvatarCropDialog(path, "Crop Avatar");
    const auto middle = item("cropFrame").mapToScene({50, 50}).toPoint();
    QTest::mousePress(&window(), Qt::LeftButton, {}, middle);
    QTest::mouseMove(&window(), middle + QPoint(600, 0));
    QTest::mouseRelease(&window(), Qt::LeftButton, {}, middle + QPoint(600, 0));
    screenshots("crop-avatar");
    click("Save");
    const auto square = QImage::fromData(contentOf(await(avatar)), "PNG");
    EXPECT_EQ(square.size(), QSize(320, 320));
    // The left edge of the result is blue, so the drag has taken the selection wholly into the
    // right half, from x = 400 on.
    EXPECT_EQ(square.pixelColor(0, 0), QColor(Qt::blue));

    const auto attachment = cropAttachment(contentOf(path), "Crop image", "Done");
    item("cropFrame");
    screenshots("crop-attachment");
    click("Done");
    // With the frame left as it was, 800 by 400 becomes 760 by 380: smaller, but still two to one.
    EXPECT_EQ(QImage::fromData(await(attachment), "PNG").size(), QSize(760, 380));

    const auto broken = cropTimelineCover("no picture", "Cover");
    item("Load failed");
    EXPECT_FALSE(item("Save").isEnabled());
    // Cancelling completes the pending call, with empty data as its result.
    click("Cancel");
    EXPECT_TRUE(await(broken).isEmpty());
}

} // namespace
} // namespace jorvex
