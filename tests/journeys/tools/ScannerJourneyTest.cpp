#include "core/router/DesktopSelection.h"
#include "core/utils/BuildInfo.h"
#include "core/utils/QrPayload.h"
#include "shared/qr/QrCode.h"
#include "support/files/ScriptedFileChooser.h"
#include "support/journey/Journey.h"
#include "support/window/Browser.h"
#include "tools/devserver/model/Contacts.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPainter>

namespace jorvex {
namespace {

class Scanner : public Journey {
protected:
    /// A picture that holds a code for each text, side by side, saved as a PNG.
    QString savePicture(const QString& name, const QStringList& texts) const
    {
        constexpr int scale = 6, margin = 24;
        QList<QImage> codes;
        int width = margin, height = 0;
        for (const auto& text : texts) {
            codes.append(encodeQr(text).scaled(encodeQr(text).size() * scale));
            width += codes.back().width() + margin;
            height = std::max(height, codes.back().height());
        }
        QImage picture(std::max(width, 64), height + 2 * margin, QImage::Format_RGB32);
        picture.fill(Qt::white);
        QPainter painter(&picture);
        int x = margin;
        for (const auto& code : codes) {
            painter.drawImage(x, margin, code);
            x += code.width() + margin;
        }
        painter.end();
        const auto path = scratchPath(name);
        picture.save(path);
        return path;
    }

    /// Scans the picture once the scan before it has ended.
    void scan(ScriptedFileChooser& chooser, const QString& path)
    {
        chooser.files = {path};
        EXPECT_EVENTUALLY(item("scanFile").isEnabled(), true);
        click("scanFile");
    }
};

TEST_F(Scanner, AGroupCodeFromAPictureJoinsTheGroupAndADesktopCodeOpensItsConfirmation)
{
    auto& chooser = ScriptedFileChooser::install();
    const auto group = server.as("bob").createGroup("Weekend Hikers", {"carol"});
    // A group's code carries its invitation token, not its id.
    const auto invitation = server.chat(group).inviteToken;
    signIn("alice");
    router().push("/scan");
    item("QRScannerPage > Scan QR Code");
    screenshots("scanner");

    // What is no code of ours says so and leaves the page where it is. Each message
    // differs from the one before it, which it replaces.
    Browser browser;
    scan(chooser, savePicture("other.png", {"https://example.org/app"}));
    item("Unable to recognize QR code");
    scan(chooser, savePicture("page.png", {buildInfo::siteOrigin() + "/#windows"}));
    item("Unable to recognize QR code");
    scan(chooser, savePicture("blank.png", {}));
    item("Unable to recognize QR code");
    // A forged group code cannot turn its id into a path of the server's.
    const auto messages = server.chat(group).messages.size();
    scan(chooser, savePicture("forged.png", {"zunaro://group/..%2F" + invitation + "%2Fclear-both%3F"}));
    item("Unable to recognize QR code");
    EXPECT_EQ(server.chat(group).messages.size(), messages);
    EXPECT_EQ(server.chat(group).findMember(server.userId("alice")), nullptr);
    screenshots("scanner-message");

    // A group that admits by approval takes the request and leaves the scanner open; an invitation that the
    // server does not know, whose reason it gives only in Chinese, fails in the reader's language.
    const auto club = server.as("bob").createGroup("Chess Club", {"carol"});
    server.chat(club).joinApproval = true;
    scan(chooser, savePicture("club.png", {buildGroupQrPayload(server.chat(club).inviteToken)}));
    item("Join request submitted. Please wait for approval.");
    EXPECT_EQ(server.chat(club).findMember(server.userId("alice")), nullptr);
    EXPECT_EQ(server.chat(club).joinRequests.size(), 1);
    scan(chooser, savePicture("gone.png", {buildGroupQrPayload("no-such-group")}));
    item("Failed to join group. Please try again.");
    EXPECT_TRUE(shows("QRScannerPage"));

    // Of two codes in one picture the first one found, the one on the left, is acted on, and only it.
    const auto books = server.as("bob").createGroup("Book Club", {"carol"});
    const auto films = server.as("bob").createGroup("Film Club", {"carol"});
    server.chat(books).joinApproval = true;
    server.chat(films).joinApproval = true;
    scan(chooser, savePicture("two.png", {buildGroupQrPayload(server.chat(books).inviteToken),
                                          buildGroupQrPayload(server.chat(films).inviteToken)}));
    item("Join request submitted. Please wait for approval.");
    EXPECT_EQ(server.chat(books).joinRequests.size(), 1);
    EXPECT_EQ(server.chat(films).joinRequests.size(), 0);

    // An open group is joined at once and opens in place of the scanner.
    scan(chooser, savePicture("group.png", {buildGroupQrPayload(invitation)}));
    EXPECT_EVENTUALLY(desktopSelectionProvider().chat().conversationId, group);
    EXPECT_EQ(desktopSelectionProvider().chat().title, "Weekend Hikers");
    EXPECT_NE(server.chat(group).findMember(server.userId("alice")), nullptr);
    EXPECT_EVENTUALLY(shows("QRScannerPage"), false);
    item("chatRow > Weekend Hikers");

    const auto desktop =
        server.as("bob")
            .post("/auth/qr-login/create",
                  {{"device_id", "work-pc"}, {"device_name", "Work PC"}, {"device_type", "windows"}})
            .data();
    router().push("/scan");
    scan(chooser, savePicture("desktop.png", {desktop["qr_text"].toString()}));
    item("DeviceLoginConfirmPage > Work PC");
    click("confirmLogin");
    item("Desktop login approved");
    EXPECT_EVENTUALLY(shows("QRScannerPage"), false);
    EXPECT_EQ(server.as("bob").get("/auth/qr-login/status/" + desktop["ticket"].toString()).data()["status"],
              "confirmed");

    // The product's download address opens in the browser, and the scanner closes; no other page opened.
    EXPECT_TRUE(browser.opened.isEmpty());
    router().push("/scan");
    scan(chooser, savePicture("download.png", {' ' + buildInfo::siteOrigin() + ' '}));
    EXPECT_EVENTUALLY(browser.opened, QStringList{buildInfo::siteOrigin()});
    EXPECT_EVENTUALLY(shows("QRScannerPage"), false);
}

TEST_F(Scanner, AUserCodeOpensAContactsChatAndOffersAStrangerTheProfileOrAFriendRequest)
{
    auto& chooser = ScriptedFileChooser::install();
    auto& contacts = server.backend().state<devserver::Contacts>();
    contacts.befriend(server.userId("alice"), server.userId("bob"));
    auto& dave = server.addUser("dave");
    dave.nickname = "Dave";
    signIn("alice");
    router().push("/scan");

    // One's own code and a code of nobody stay on the scanner.
    scan(chooser, savePicture("own.png", {buildUserQrPayload(server.userId("alice"))}));
    item("This is your own QR code");
    scan(chooser, savePicture("nobody.png", {buildUserQrPayload("no-such-user")}));
    item("Unable to recognize QR code");

    // A stranger is shown in a sheet; cancelling it, or the introduction, scans on without a message.
    const auto daveCode = buildUserQrPayload(dave.uuid);
    scan(chooser, savePicture("dave.png", {daveCode}));
    item("ScannedUserSheet > Dave");
    screenshots("scanned-user");
    click("cancelScannedUser");
    EXPECT_EVENTUALLY(shows("ScannedUserSheet"), false);
    EXPECT_TRUE(shows("QRScannerPage"));
    scan(chooser, savePicture("dave-again.png", {daveCode}));
    click("addFriend");
    click("发送申请");
    item("Friend request sent");
    EXPECT_EQ(contacts.requests.size(), 1);
    EXPECT_EQ(contacts.requests.back().toId, dave.uuid);
    EXPECT_TRUE(shows("QRScannerPage"));

    // Viewing the profile puts it in the scanner's place.
    scan(chooser, savePicture("dave-profile.png", {daveCode}));
    click("viewProfile");
    EXPECT_EVENTUALLY(shows("QRScannerPage"), false);
    item("UserProfilePage > Dave");

    // A contact's code goes straight to the chat.
    router().push("/scan");
    scan(chooser, savePicture("bob.png", {buildUserQrPayload(server.userId("bob"))}));
    EXPECT_EVENTUALLY(desktopSelectionProvider().chat().title, server.user("bob").nickname);
    EXPECT_EQ(desktopSelectionProvider().chat().chatType, "private");
    EXPECT_EQ(desktopSelectionProvider().chat().conversationId,
              server.backend().chats().direct(server.userId("alice"), server.userId("bob")).uuid);
    EXPECT_EVENTUALLY(shows("QRScannerPage"), false);
    EXPECT_FALSE(shows("ScannedUserSheet"));
}

} // namespace
} // namespace jorvex
