/*
 * Drives the device list and the desktop QR sign-in through the client's interface, then checks
 * that the server's sessions, events and ticket states agree with what the page said. The fixture
 * plays the other desktop by sending requests as bob, while alice, signed in at the client, is the
 * one who approves. The two plain tests at the end need no client: they check how device records
 * are merged and how activity and device type are worded.
 */
#include "core/services/session/DeviceService.h"
#include "features/settings/devices/DevicesPageState.h"
#include "features/settings/login/DeviceLoginConfirmPageState.h"
#include "journeys/account/AccountJourney.h"
#include "shared/qr/QrCode.h"
#include "support/Testing.h"
#include "support/files/ScriptedFileChooser.h"

#include <QPainter>

namespace jorvex {
namespace {

class DevicesJourney : public AccountJourney {
protected:
    // Counted on the server, so a row that merely vanishes from the page cannot pass for an ended
    // session.
    qsizetype sessionCount() { return server.backend().accounts().sessionsOf(server.userId("alice")).size(); }

    /// What the server gives a desktop that asks for a sign-in code: its ticket and the code's text.
    QJsonObject desktopCode()
    {
        return server.as("bob")
            .post("/auth/qr-login/create",
                  {{"device_id", "work-pc"}, {"device_name", "Work PC"}, {"device_type", "windows"}})
            .data()
            .toObject();
    }
    // Asks for a new code at each call, so a test that needs both the ticket and the text of one
    // code must take them from a single desktopCode() result.
    QString desktopTicket() { return desktopCode()["ticket"].toString(); }

    /// The code as a picture file, on white as a screen shows it.
    QString savePicture(const QString& text) const
    {
        const auto code = encodeQr(text);
        // The code is drawn six times its size with 24 white pixels on each side, the margin a QR
        // reader needs to find it. A 29 by 29 code gives 29 * 6 + 48 = 222 pixels a side.
        QImage picture(code.size() * 6 + QSize(48, 48), QImage::Format_RGB32);
        picture.fill(Qt::white);
        // The temporary painter is destroyed at the end of this statement, so drawing is finished
        // before the picture is saved.
        QPainter(&picture).drawImage(24, 24, code.scaled(code.size() * 6));
        const auto path = scratchPath("desktop-code.png");
        EXPECT_TRUE(picture.save(path));
        return path;
    }
};

TEST_F(DevicesJourney, AnotherSessionEndsFromTheDevicesPageAndTheCountFalls)
{
    // This session exists before alice signs in, so the settings count two devices, while the page
    // leaves out the current one and counts one.
    server.issueToken("alice", "her-laptop");
    signIn("alice");
    openSettings();
    item("settingsList > 2 devices");
    click("settingsList > Devices");
    item("DevicesPage > 1 device");
    screenshots("devices");

    // Cancelling first shows that the question alone ends nothing: the server still holds both
    // sessions.
    click("device-her-laptop");
    item("End the session for Test PC?");
    click("Cancel");
    EXPECT_EQ(sessionCount(), 2);
    click("device-her-laptop");
    click("Terminate");
    item("Device session ended");
    EXPECT_EQ(sessionCount(), 1);
    // The latest event must list the laptop and nothing else, so this client's own device is not
    // among those logged out.
    EXPECT_EQ(server.eventsFor("alice", "force_logout").last()["device_ids"].toArray(),
              QJsonArray{"her-laptop"});
    item("No other devices logged in");
    EXPECT_FALSE(shows("endAllDevices"));

    click("DevicesPage > back");
    item("settingsList > 1 device");
}

TEST_F(DevicesJourney, TheListRefreshesOnRequestAndAMenuEndsASessionOnlyOnceTheServerAgrees)
{
    signIn("alice");
    openSettings();
    click("settingsList > Devices");
    item("No other devices logged in");
    // The laptop signs in after the page has shown its empty list, so the refresh has something
    // new to bring in.
    server.issueToken("alice", "her-laptop");
    click("refreshDevices");
    item("device-her-laptop");

    // The menu in place of a phone's swipe asks as the row does; a refusal keeps the row.
    server.faults().answerWith("DELETE /user/devices/her-laptop",
                               devserver::Response::envelope(403, "无权操作"));
    rightClick("device-her-laptop");
    click("Terminate");
    item("End the session for Test PC?");
    click("Terminate");
    // The page words the refusal itself, in the interface's language, and does not show the
    // server's text.
    item("Operation failed. Please try again.");
    EXPECT_TRUE(shows("device-her-laptop"));
    // The scripted refusal took the place of the real deletion, so the laptop's session is still
    // there beside alice's.
    EXPECT_EQ(sessionCount(), 2);
    screenshots("devices-refused");
}

TEST_F(DevicesJourney, ADesktopCodeInAPictureIsApprovedHereAndThatDesktopOpensItsHome)
{
    auto& chooser = ScriptedFileChooser::install();
    // One result serves twice: its text becomes the picture scanned now, and the whole of it is
    // handed to the second client further down.
    const auto desktop = desktopCode();
    chooser.files = {savePicture(desktop["qr_text"].toString())};
    signIn("alice");
    openSettings();
    click("settingsList > Devices");
    click("DevicesPage > Scan QR Code");
    click("scanFile");
    item("DeviceLoginConfirmPage > Work PC");
    click("confirmLogin");
    item("Desktop login approved");

    // The desktop, a client of its own, has been showing that code all along.
    stopClient();
    // Changed while no client runs, so the next one starts in an empty profile, without the
    // session alice's client has stored.
    qputenv("JORVEX_PROFILE_DIR", scratchPath("new desktop").toUtf8());
    restartContainer();
    setLanguage(AppLanguage::en);
    // The new client asks for a code of its own and is given the one alice has just approved, so
    // its sign-in can complete.
    server.faults().answerWith("POST /auth/qr-login/create", desktop);
    startClient();
    click("agreement");
    click("QR login");
    ASSERT_TRUE(whileTimeFlies([&] { return router().location() == "/home"; }));
    // The account is that of the approver, alice, although bob's request had created the code.
    EXPECT_EQ(signedInName(), "alice");
    item("rail");
}

TEST_F(DevicesJourney, EndedFromAnotherDeviceThisClientLandsOnTheSignInPage)
{
    signIn("alice");
    // The client's own id makes the removal below hit the very session under test. It is sent from
    // outside the client, as another device would do it.
    const auto here = deviceServiceProvider().getDeviceId();
    EXPECT_EQ(server.as("alice").remove("/user/devices/" + here).code(), 0);
    awaitLocation("/login");
}

TEST_F(DevicesJourney, ADesktopSignInIsApprovedHereAndTheTicketIsNeverLogged)
{
    const auto ticket = desktopTicket();
    signIn("alice");
    // The push is awaited only after the page has been used, because its result is the outcome:
    // true once the login is confirmed, false when the page is closed without confirming.
    auto approval = router().push(makeAddress({"desktop-login", ticket}));
    item("Confirm login for this device?");
    item("DeviceLoginConfirmPage > Work PC");
    item("DeviceLoginConfirmPage > Windows Device");
    screenshots("desktop-login");
    click("confirmLogin");
    EXPECT_EQ(await(std::move(approval)), true);
    EXPECT_EQ(server.as("bob").get("/auth/qr-login/status/" + ticket).data()["status"], "confirmed");

    // Once approved, and once expired, the code only says so.
    auto again = router().push(makeAddress({"desktop-login", ticket}));
    item("This device has already been confirmed");
    click("Close");
    EXPECT_EQ(await(std::move(again)), false);
    const auto stale = desktopTicket();
    // Two minutes on the test clock outlast the code created just above, without a real wait.
    Clock::advance(2min);
    router().push(makeAddress({"desktop-login", stale}));
    item("This QR code has expired. Refresh it on desktop and scan again.");
    click("Back");

    // An unknown code is as good as expired; a failure offers another try.
    router().push(makeAddress({"desktop-login", "no-such-ticket"}));
    item("This QR code has expired. Refresh it on desktop and scan again.");
    click("Back");
    server.faults().failWith("GET /auth/qr-login/status/*", 500);
    router().push(makeAddress({"desktop-login", stale}));
    // The failure was set without a repeat, so the retry reaches the server and gets the true
    // state of the stale ticket, which is expired.
    click("Retry");
    item("This QR code has expired. Refresh it on desktop and scan again.");
    // Read last, so that the lines cover the approval, the expired and unknown codes and the
    // failed request.
    for (const auto& line : loggedLines()) {
        EXPECT_FALSE(line.contains(ticket)) << line.toStdString();
        EXPECT_FALSE(line.contains("no-such-ticket")) << line.toStdString();
    }
}

TEST(DeviceList, KeepsOneRecordPerDeviceTheCurrentOrTheLatest)
{
    const auto at = QDateTime(QDate(2026, 3, 14), QTime(12, 0));
    // For pc the current record 2 wins although 1 is a day newer. The two phone ids are equal once
    // trimmed and equally recent, and the later entry 4 stays. The blank id of 6 is dropped
    // despite its newest time. The current device then comes first and the others by latest
    // activity, so tablet, 60 seconds ahead, precedes phone: 2, 5, 4.
    const QList<DeviceInfo> devices{
        {.id = 1, .deviceId = "pc", .lastActive = at.addDays(1)},
        {.id = 2, .deviceId = "pc", .isCurrent = true, .lastActive = at},
        {.id = 3, .deviceId = "phone", .lastActive = at},
        {.id = 4, .deviceId = " phone ", .lastActive = at},
        {.id = 5, .deviceId = "tablet", .lastActive = at.addSecs(60)},
        {.id = 6, .deviceId = "  ", .lastActive = at.addDays(2)},
    };
    QList<qint64> ids;
    for (const auto& device : dedupeDevices(devices))
        ids.append(device.id);
    EXPECT_EQ(ids, (QList<qint64>{2, 5, 4}));
}

TEST(DeviceList, SaysHowLongAgoADeviceWasActive)
{
    const auto now = QDateTime(QDate(2026, 3, 14), QTime(12, 0));
    const struct {
        QDateTime time;
        const char* text;
    } cases[] = {
        {now.addSecs(60), "Just now"},      {now.addSecs(-4 * 60), "Just now"},
        {now.addSecs(-59 * 60), "59m ago"}, {now.addSecs(-23 * 3600), "23h ago"},
        {now.addDays(-6), "6d ago"},        {now.addDays(-7), "3/7"},
    };
    for (const auto& [time, text] : cases)
        EXPECT_EQ(deviceLastActiveText(time, now, AppLanguage::en), text) << text;
    // The type matches in either case, since the journey above gets the same text from windows. A
    // type that is not a known desktop gets the general wording.
    EXPECT_EQ(desktopDeviceTypeText("Windows"), "Windows Device");
    EXPECT_EQ(desktopDeviceTypeText("ios"), "Desktop Device");
}

} // namespace
} // namespace jorvex
