/*
 * Drives the client through changes to a user's own profile: nickname, signature, username, photo
 * and emoji status. The journeys act on the window by item names and visible texts, then compare
 * what the client shows with what the test server has stored. Server faults hold, replace or fail
 * an answer, so they are set before the step that sends the request. The plain tests at the end
 * call the rules behind the pages directly, with edge values.
 */
#include "domain/emoji/EmojiStoreService.h"
#include "features/settings/account/ProfileActions.h"
#include "features/settings/account/ProfileTextEditorState.h"
#include "journeys/account/AccountJourney.h"
#include "support/files/ScriptedFileChooser.h"
#include "support/media/MediaTest.h"

#include <QClipboard>
#include <QGuiApplication>

namespace jorvex {
namespace {

class ProfileEditingJourney : public AccountJourney {
protected:
    void openEditProfile()
    {
        click("rail > " + localized("nav_self"));
        click("Edit profile");
        item("EditProfilePage");
    }

    // Reads the emoji that the icon displays, not the one stored in the account, so it also gives
    // the server's default when the user has set none.
    QString status() const { return item("mine-status-icon").property("emoji").toString(); }
};

TEST_F(ProfileEditingJourney, TheTextsKeepWithinTheirLimitsAndLoseNothingTyped)
{
    signIn("alice");
    openEditProfile();
    screenshots("edit-profile");

    click("profile-nickname");
    fill("profile-text-editor", "");
    click("save");
    item("Enter a nickname.");
    // Typing clears the message; the field stops at 100 emoji, each of two code points.
    const auto thumbs = QString("👍🏽").repeated(101);
    QGuiApplication::clipboard()->setText(thumbs);
    press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_FALSE(shows("Enter a nickname."));
    item("100 / 100");
    // One hundred emoji fill the counter but make 200 code points. The check on saving counts code
    // points, so it refuses a text that the field itself let in.
    click("save");
    item("Maximum 100 characters.");
    EXPECT_EQ(server.user("alice").nickname, "Alice");
    screenshots("edit-nickname-too-long");

    // A pasted line break goes; the rest is saved and the editor closes.
    fill("profile-text-editor", "");
    QGuiApplication::clipboard()->setText("Alice\nW");
    press(Qt::Key_V, Qt::ControlModifier);
    press(Qt::Key_Return);
    item("EditProfilePage");
    EXPECT_EQ(server.user("alice").nickname, "AliceW");
    item("EditProfilePage > AliceW");

    // An empty signature is saved and clears it.
    server.user("alice").bio = "Hello";
    // The signature was changed on the server alone, so the profile is fetched again; the editor
    // must start from a text for the clearing to mean anything.
    authServiceProvider().getCurrentUser();
    item("EditProfilePage > Hello");
    click("profile-bio");
    fill("profile-text-editor", "");
    click("save");
    item("EditProfilePage");
    EXPECT_EQ(server.user("alice").bio, "");
}

TEST_F(ProfileEditingJourney, ATakenOrForbiddenUsernameIsRefusedAndAFreeOneIsSavedOnConfirmation)
{
    signIn("alice");
    openEditProfile();

    // Only letters, digits and "_" reach the field, and no more than 20.
    click("profile-username");
    // The caret goes behind "alice" first; of the four characters typed, "-" and "!" are dropped
    // and "_x" stays.
    press(Qt::Key_End);
    type("-!_x");
    EXPECT_EVENTUALLY(textOf("profile-username"), "alice_x");
    fill("profile-username", "b");
    type(QString("o").repeated(25));
    EXPECT_EQ(textOf("profile-username").size(), 20);

    // The check is held so that "done" falls before its answer. Waiting for the held request comes
    // first, or the click could precede the check.
    server.faults().hold("POST /user/check-username");
    fill("profile-username", "bob");
    ASSERT_EVENTUALLY(server.faults().heldCount(), 1);
    click("done");
    item("Please verify username first");
    server.faults().release();
    item("usernameTaken");
    click("done");
    item("This username is already taken");
    screenshots("edit-profile-username-taken");

    fill("profile-username", "alice_2");
    item("usernameAvailable");
    // The first round is cancelled to show that the server's name does not change on "done" alone.
    click("done");
    click("Cancel");
    EXPECT_EQ(server.user("alice").username, "alice");
    click("done");
    item("After this change, sign in as @alice_2.");
    click("Confirm");
    EXPECT_EVENTUALLY(authServiceProvider().user()->username, "alice_2");
    EXPECT_FALSE(desktopSelectionProvider().panel().isOpen());
}

TEST_F(ProfileEditingJourney, ANewPhotoIsCroppedAndUploadedAndOneThatIsNoPictureIsRefused)
{
    const auto wide = scratchPath("wide.png");
    ASSERT_TRUE(QImage::fromData(encodedPicture({20000, 40}, Qt::darkCyan)).save(wide));
    auto& chooser = ScriptedFileChooser::install();
    // Plain text under a picture's name: the suffix fits, so the refusal must come from the
    // content.
    chooser.files = {writeFile("notes.png", "no picture at all")};
    signIn("alice");
    openEditProfile();

    click("profile-avatar");
    click("Choose an image file");
    item("Could not update the photo. Try again.");

    chooser.files = {wide};
    click("profile-avatar");
    click("Choose an image file");
    item("cropFrame");
    screenshots("edit-profile-crop");
    click("Save");
    EXPECT_EVENTUALLY(authServiceProvider().user()->avatar.toStdString(), HasSubstr("/uploads/avatars/"));
    EXPECT_TRUE(authServiceProvider().user()->avatar.endsWith(server.user("alice").avatar));

    click("profile-avatar");
    click("Delete Photo");
    item("Remove this photo and use the default avatar?");
    click("Delete Photo");
    EXPECT_EVENTUALLY(server.user("alice").avatar, "");
}

TEST_F(ProfileEditingJourney, TheEmojiStatusIsPickedInThePanelAndSavedOnlyWhenItChanges)
{
    // Set before the sign-in; alice has no status of her own, so the icon falls back to this one.
    server.setSetting("default_emoji_status", "🎉");
    signIn("alice");
    router().show({"Jorvex.Settings/SettingsPage"});
    EXPECT_EVENTUALLY(status(), "🎉");

    click("mine-status");
    item("Set Emoji Status");
    // Without a status of one's own there is nothing to clear, and the backspace key closes nothing.
    EXPECT_FALSE(shows("emojiPanelHeader > Clear"));
    click("emojiPanel > Delete");
    click("emoji-grid > 😂");
    waitUntilGone("emojiPanel");
    EXPECT_EVENTUALLY(server.user("alice").emojiAvatar, "😂");
    EXPECT_EVENTUALLY(status(), "😂");
    screenshots("emoji-status-set");

    // Picking the emoji already set sends nothing and clearing it sends one request, hence the
    // count grows by one over both visits.
    const auto puts = server.requestCount("PUT /user/me");
    click("mine-status");
    click("emoji-grid > 😂");
    waitUntilGone("emojiPanel");
    click("mine-status");
    screenshots("emoji-status-panel");
    click("emojiPanelHeader > Clear");
    EXPECT_EVENTUALLY(server.user("alice").emojiAvatar, "");
    EXPECT_EQ(server.requestCount("PUT /user/me"), puts + 1);
    EXPECT_EVENTUALLY(status(), "🎉");

    // The server answers yes but keeps nothing: the reloaded profile tells.
    server.faults().answerWith("PUT /user/me", server.user("alice").ownJson());
    click("mine-status");
    click("emoji-grid > 😂");
    item("Save failed");
    EXPECT_EVENTUALLY(status(), "🎉");
    server.faults().failWith("PUT /user/me", 500);
    click("mine-status");
    click("emoji-grid > 😂");
    item("Save failed");
    EXPECT_EQ(server.user("alice").emojiAvatar, "");

    // A custom emoji is a picture, which a status cannot be.
    QFile source(scratchPath("mine.png"));
    // Unbuffered, so the bytes are in the file when the store reads it by path while this handle
    // is still open.
    ASSERT_TRUE(source.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    source.write(encodedPicture({120, 90}, Qt::magenta));
    ASSERT_TRUE(await(emojiStoreProvider().addCustomEmojiFromPath(source.fileName(), [] { return true; })));
    const auto tries = server.requestCount("PUT /user/me");
    click("mine-status");
    click("emoji-tabs > Favorite emoji");
    click("emoji-grid > Custom emoji");
    item("Choose an emoji instead of an image sticker.");
    EXPECT_FALSE(shows("emojiPanel"));
    EXPECT_EQ(server.requestCount("PUT /user/me"), tries);
}

TEST(EmojiStatusPick, SendsOnlyAnEmojiThatDiffersFromTheStatus)
{
    using Kind = EmojiStatusChoice::Kind;
    // An invalid pick leaves the status alone, while an empty emoji is a request to clear it.
    // Clearing is therefore a save when the status is "😂" and nothing to do when it is already
    // empty.
    const struct {
        QVariant pick;
        QString current;
        Kind kind;
        QString emoji;
    } cases[] = {
        {{}, "😂", Kind::keep, ""},
        {QVariantMap{{"emoji", "😂"}}, "😂", Kind::keep, ""},
        {QVariantMap{{"emoji", "🎉"}}, "😂", Kind::save, "🎉"},
        {QVariantMap{{"emoji", ""}}, "😂", Kind::save, ""},
        {QVariantMap{{"emoji", ""}}, "", Kind::keep, ""},
        {QVariantMap{{"custom", true}}, "😂", Kind::picture, ""},
    };
    for (const auto& [pick, current, kind, emoji] : cases) {
        const auto choice = readEmojiStatusPick(pick, current);
        EXPECT_EQ(choice.kind, kind) << pick.toMap().value("emoji").toString().toStdString();
        EXPECT_EQ(choice.emoji, emoji);
    }
}

TEST(ProfileTexts, AreRefusedWhenEmptyOrLongerThanTheirLimitInCodePoints)
{
    // One such emoji is two code points but four UTF-16 units, so 50 of them are exactly 100 code
    // points at a size() of 200, and 51 are 102.
    const auto thumbs = [](int count) { return QString("👍🏽").repeated(count); };
    // The letter with two combining accents is three code points: 166 of them make 498 and stay
    // under the limit of 500, 167 make 501 and do not. Empty is refused for a nickname but not for
    // the other text.
    const struct {
        QString value;
        bool nickname;
        QString problem;
    } cases[] = {
        {"", true, "Enter a nickname."},
        {"", false, ""},
        {QString("a").repeated(100), true, ""},
        {QString("a").repeated(101), true, "Maximum 100 characters."},
        {thumbs(50), true, ""},
        {thumbs(51), true, "Maximum 100 characters."},
        {QString("e\u0301\u0302").repeated(166), false, ""},
        {QString("e\u0301\u0302").repeated(167), false, "Maximum 500 characters."},
    };
    for (const auto& [value, nickname, problem] : cases)
        EXPECT_EQ(profileTextProblem(value, nickname), problem) << value.size();
}

TEST(ProfilePhone, HidesTheMiddleOfALongNumber)
{
    // Eleven digits get the country code, then the first three, four stars and the last four: 0013
    // is hidden here. Ten digits or none come back as they are.
    EXPECT_EQ(formatProfilePhone(""), "");
    EXPECT_EQ(formatProfilePhone("1380013800"), "1380013800");
    EXPECT_EQ(formatProfilePhone("13800138000"), "+86 138****8000");
}

} // namespace
} // namespace jorvex
