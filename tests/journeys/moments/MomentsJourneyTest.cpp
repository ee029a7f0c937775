/*
 * Journeys that drive the real client window against the dev server, checking what the window
 * shows as well as what the server stored or was asked. A journey usually plants posts through
 * `post` or `publish`, signs alice in, and then finds things by object name or text; the id that
 * `post` returns names a card as "moment-" plus the id. What arrives over the network is awaited
 * with the EVENTUALLY macros, and a plain check that something is absent tends to follow such a
 * wait, since it would otherwise pass on a page that is still empty. Faults have to be set before
 * the request they are meant for, and a held answer stays back until `release`. Google Test builds
 * a new fixture for each journey, so no posts carry over from one to the next.
 */
#include "journeys/moments/MomentsJourney.h"
#include "core/services/socket/WebSocketService.h"
#include "shared/media/ImageSurface.h"
#include "support/files/ScriptedFileChooser.h"
#include "support/sound/FakeAudio.h"
#include "support/window/Browser.h"
#include "tools/devserver/Uploads.h"
#include "tools/devserver/model/Moments.h"

#include <QAccessible>
#include <QBuffer>
#include <QScopeGuard>
#include <QTest>
#include <QtEndian>

namespace jorvex {
namespace {

/// A PNG whose header says 20,000 pixels square while its data is a single pixel's.
QByteArray hugePicture()
{
    // Qt writes a true 1 by 1 picture first, so that everything but the patched size and its
    // checksum is what a real encoder produces.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImage(1, 1, QImage::Format_RGB32).save(&buffer, "PNG");
    // The CRC-32 that PNG uses, worked bit by bit from the lowest. `0 - (crc & 1)` is all ones
    // when the lowest bit is set and zero otherwise, so the polynomial is mixed in only for a set
    // bit, without a branch.
    const auto crc32 = [](QByteArrayView bytes) {
        quint32 crc = 0xFFFFFFFF;
        for (const auto byte : bytes) {
            crc ^= quint8(byte);
            for (int bit = 0; bit < 8; ++bit)
                crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
        }
        return ~crc;
    };
    // The header chunk: its length, "IHDR", the width and the height, five more bytes, then its checksum.
    qToBigEndian<quint32>(20'000, png.data() + 16);
    // Big-endian, as PNG stores its numbers. The file's signature takes bytes 0 to 7 and the
    // chunk's length 8 to 11, "IHDR" 12 to 15, the width 16 to 19 and the height 20 to 23.
    qToBigEndian<quint32>(20'000, png.data() + 20);
    // This has to come after both sizes are written, since the checksum covers them: 17 bytes from
    // offset 12, which are 4 of the name, 4 + 4 of the sizes and the 5 that follow. With the old
    // checksum a decoder could reject the file as damaged, and the size would never be put to the
    // test.
    qToBigEndian<quint32>(crc32(QByteArrayView(png).sliced(12, 17)), png.data() + 29);
    return png;
}

/// The emoji that a text shows as animations, each once its animation is loaded.
QStringList playingEmoji(const QQuickItem& text)
{
    // Looks only at the direct children of the text. An emoji whose animation is missing or still
    // loading is left out, so callers wait for the list they expect unless an earlier wait has
    // covered it.
    QStringList emoji;
    for (const auto* child : text.childItems()) {
        const auto* animation = child->findChild<QQuickItem*>();
        // Compared by its beginning, because the QML engine may append a suffix of its own to the
        // class name of a type written in QML.
        if (QString(child->metaObject()->className()).startsWith("EmojiView") && animation &&
            animation->property("loaded").toBool())
            emoji.append(child->property("emoji").toString());
    }
    return emoji;
}

TEST_F(MomentsJourney, AReaderThatComesWhileTheFeedShowsIsToldWhichPostEachActionActsOn)
{
    post("bob", "Lake walk", 0);
    signIn("alice");
    click("Moments");
    item("Lake walk");
    auto& like = item("momentLike");
    // Asks for the interface anew at each call, so that the wait below sees the name as it is at
    // that moment. Without an interface the name is empty and matches neither expectation.
    const auto name = [&] {
        auto* face = QAccessible::queryAccessibleInterface(&like);
        return face ? face->text(QAccessible::Name) : QString();
    };
    // The premise of the journey: the like button was already made while no reader was listening.
    // Were accessibility active from the start, the change to a full name would not be tested.
    ASSERT_FALSE(QAccessible::isActive());
    EXPECT_EQ(name(), "Like") << "no name is worked out for a reader while none listens";
    QAccessible::setActive(true);
    // The active state belongs to the whole process, not to this window. The guard resets it
    // however the body ends, or later journeys would run as if a reader were listening.
    const auto quiet = qScopeGuard([] { QAccessible::setActive(false); });
    EXPECT_EVENTUALLY(name(), "Like: Bob: Lake walk");
}

TEST_F(MomentsJourney, TheRailOpensTheTimelineOfFriendsWhereALikeLands)
{
    const auto id = post("bob", "Three hills for friends", 3);
    post("bob", "Just text, public", 0, 1);
    // Left at the default audience of 2, friends only. Bob's post of the same audience shows and
    // this one does not, so the difference lies in who alice's friends are.
    post("carol", "Carol to her friends", 1);
    signIn("alice");
    click("Moments");
    ASSERT_EVENTUALLY(shows("Three hills for friends"), true);
    EXPECT_TRUE(shows("Just text, public"));
    EXPECT_FALSE(shows("Carol to her friends")) << "carol is no friend of alice";
    EXPECT_EQ(textOf("moment-" + id + " > momentPictureCount"), "3") << "the tile counts its pictures";
    screenshots("moments-feed");

    click("momentLike");
    // Checked at once rather than awaited, as the burst removes itself after a while.
    EXPECT_TRUE(item("momentLikeBurst").isVisible()) << "a like bursts a heart";
    EXPECT_EVENTUALLY(stored(id).likes.size(), 1);
    EXPECT_EVENTUALLY(textOf("momentLike"), "1");
    // The first burst has to be gone before the second click; otherwise the last check could not
    // tell a leftover heart from a new one.
    waitUntilGone("momentLikeBurst");
    click("momentLike");
    EXPECT_EVENTUALLY(stored(id).likes.size(), 0);
    EXPECT_FALSE(shows("momentLikeBurst")) << "unliking does not";
}

TEST_F(MomentsJourney, PullingTheFeedPastItsTopLoadsItAfresh)
{
    post("bob", "The first", 0);
    signIn("alice");
    click("Moments");
    ASSERT_EVENTUALLY(shows("The first"), true);
    // Published after the feed has loaded, so it can show only if the feed asks the server again.
    post("bob", "The second", 0);
    wheel("momentsFeed", -1);
    EXPECT_FALSE(shows("The second")) << "scrolling down pulls nothing";
    wheel("momentsFeed", 3);
    EXPECT_EVENTUALLY(shows("The second"), true);

    // The same feed on its own route, where the pull has to work as well. The distance that counts
    // as a pull lies above one wheel step and within three.
    router().go("/discover/square");
    ASSERT_EVENTUALLY(shows("The second"), true);
    post("bob", "The third", 0);
    wheel("momentsFeed", 1);
    EXPECT_FALSE(shows("The third")) << "a short pull is not enough";
    wheel("momentsFeed", 3);
    EXPECT_EVENTUALLY(shows("The third"), true);
}

TEST_F(MomentsJourney, AFeedThatFailsToLoadOffersARetry)
{
    post("bob", "Behind a failure", 0);
    // Set before signing in, so that the feed's first request meets it. Without a count the fault
    // is used up by one request, which is why Retry succeeds with no call to `clear`.
    server.faults().failWith("GET /moment/list", 500);
    signIn("alice");
    click("Moments");
    click("Retry");
    EXPECT_EVENTUALLY(shows("Behind a failure"), true);
}

TEST_F(MomentsJourney, APostOpensInThePanelWhereACommentIsAddedOnce)
{
    const auto id = post("bob", "Talk to me", 2);
    server.as("bob").post("/moment/" + id + "/comment", {{"content", "First!"}});
    signIn("alice");
    click("Moments");
    click("Talk to me");
    ASSERT_EVENTUALLY(shows("momentDetailPage"), true);
    EXPECT_EVENTUALLY(shows("First!"), true);
    EXPECT_TRUE(shows("momentDetailPage > momentLike > Likes")) << "a count of none names the action";
    EXPECT_EQ(textOf("momentDetailPage > momentComment"), "1");
    fill("commentField", "Lovely 😀");
    click("commentSend");
    // The server's list and the page's list are both held to two: bob's comment and hers. A
    // comment sent twice, or shown once from the answer and again from a reload, would make three.
    EXPECT_EVENTUALLY(stored(id).comments.size(), 2);
    EXPECT_EVENTUALLY(findAll("commentText"), SizeIs(2));
    EXPECT_EQ(item("commentField").property("text").toString(), "");
    screenshots("moment-detail");
}

TEST_F(MomentsJourney, ALongPostIsReadWholeOnItsOwnPage)
{
    QStringList lines;
    for (int number = 1; number <= 40; ++number)
        lines.append(QString("Line %1").arg(number));
    // One line of 600 words, 2,999 characters without a single line break. Together with the 40
    // short lines it makes sure that a text is cut into pieces by more than a handful of breaks.
    lines.append(QString("word ").repeated(600).trimmed());
    const auto content = lines.join('\n');
    post("bob", content, 0);
    signIn("alice");
    click("Moments");
    click("Line 1*");
    ASSERT_EVENTUALLY(shows("momentDetailPage"), true);
    // Those further down are there too, if not yet in view.
    QList<QQuickItem*> pieces;
    // A `std::function`, as a lambda held by `auto` could not name itself in its own body. Each
    // child is taken before its own children and siblings go in the order of `childItems`, so the
    // pieces come in the order in which the page holds them, which the joined text below relies
    // on.
    const std::function<void(QQuickItem*)> collect = [&](QQuickItem* within) {
        for (auto* child : within->childItems()) {
            if (child->objectName() == "momentText" && child->isVisible())
                pieces.append(child);
            collect(child);
        }
    };
    collect(&item("momentDetailPage"));
    // Guards the checks that follow: with a single piece, joining and adding up heights would
    // prove nothing about the cutting.
    ASSERT_GT(pieces.size(), 2) << "a long text comes in pieces";
    QStringList shown;
    qreal height = 0;
    for (const auto* piece : pieces) {
        shown.append(piece->property("text").toString());
        height += piece->height();
    }
    // Line breaks are dropped on both sides because a break that falls between two pieces need not
    // belong to either. The comparison therefore finds lost, doubled or swapped text but no lost
    // breaks; the height below covers those.
    EXPECT_EQ(shown.join('\n').remove('\n'), QString(content).remove('\n')) << "nothing is left out";
    const QFontMetricsF metrics(pieces.first()->property("font").value<QFont>());
    // The 40 short lines alone need about this height, and the wrapped long line comes on top.
    // Text that is held by a piece but cut off or run together would stay below it.
    EXPECT_GT(height, 40 * metrics.height()) << "every line is drawn";
}

TEST_F(MomentsJourney, ALongPostsPiecesFollowEachOtherAsItsLinesDo)
{
    // Ten of these lines make a piece; each begins with the stem of an L at the text's left edge.
    QStringList lines;
    for (int number = 1; number <= 24; ++number)
        lines.append(QString("Line %1 ").arg(number, 2, 10, QChar('0')) +
                     QString("ii ").repeated(16).trimmed());
    post("bob", lines.join('\n'), 0);
    signIn("alice");
    click("Moments");
    click("Line 01*");
    ASSERT_EVENTUALLY(shows("momentDetailPage"), true);
    auto pieces = findAll("momentDetailPage > momentText");
    // Sorted by their place in the window, since the scan below runs from the first piece's top to
    // the last one's bottom and does not rely on the order in which `findAll` returns them.
    std::ranges::sort(pieces, {}, [](const QQuickItem* piece) { return piece->mapToScene({0, 0}).y(); });
    // 24 lines at ten to a piece give pieces of 10, 10 and 4 lines, hence two seams to look at.
    ASSERT_EQ(pieces.size(), 3);
    screenshots("moment-detail-long");

    // Where each line's ink begins, down the text's left edge.
    const auto image = window().grabWindow().convertToFormat(QImage::Format_Grayscale8);
    // Items are placed in logical units while the grabbed image is in device pixels, so each
    // coordinate is multiplied before it is used as a pixel. At a ratio of 2, x = 100 is pixel
    // 200.
    const qreal scale = window().devicePixelRatio();
    const auto corner = pieces.first()->mapToScene({0, 0});
    const auto end = pieces.last()->mapToScene({0, pieces.last()->height()});
    // Sampled four units left of the text, where no letter reaches, so that the scan works with a
    // light theme as with a dark one.
    const int background = qGray(image.pixel(int((corner.x() - 4) * scale), int(corner.y() * scale)));
    QList<int> tops;
    bool inked = false;
    // Bounded by the image as well as by the text, since `pixel` must not be asked for a row that
    // does not exist. If the text ran below the window, lines would be missing and the count of 24
    // would fail.
    for (int y = int(corner.y() * scale); y < std::min<int>(image.height(), end.y() * scale); ++y) {
        bool ink = false;
        // A strip five units wide is enough to meet the stem of the L. The difference of more than
        // 100 in grey passes over the faint pixels at a letter's smoothed edges.
        for (int x = int(corner.x() * scale); x < int((corner.x() + 5) * scale); ++x)
            ink = ink || std::abs(qGray(image.pixel(x, y)) - background) > 100;
        // Notes only the change from a blank row to an inked one. With ink in rows 10 to 19 and
        // again from row 25, the tops are 10 and 25, however tall the letters are.
        if (ink && !inked)
            tops.append(y);
        inked = ink;
    }
    ASSERT_EQ(tops.size(), 24) << "every line shows";
    QList<int> spacings;
    for (int line = 1; line < tops.size(); ++line)
        spacings.append(tops[line] - tops[line - 1]);
    // 24 tops give 23 gaps, and the tenth and the twentieth cross a seam between pieces. Extra
    // padding or a lost margin there would make those two differ from the rest.
    EXPECT_THAT(spacings, Each(spacings.first())) << "from one piece to the next as from line to line";
}

TEST_F(MomentsJourney, APostsPicturesOnItsPageAreAsSharpAsTheyAreShown)
{
    QJsonArray urls;
    // Stored far larger than a cell, so that a shortage of pixels can only come from what the
    // client chose to fetch or decode.
    for (int number = 0; number < 3; ++number)
        urls.append(devserver::storeDemoLandscape(server.backend(), "images", {1600, 1200}, number * 70));
    ASSERT_EQ(publish("bob", "Wide views", 2, urls).code(), 0);
    signIn("alice");
    resize(1500, 900); // wide cells
    router().go("/moments/user/" + server.userId("bob") + "?name=Bob");
    click("friendMomentsPage > Wide views");
    ASSERT_EVENTUALLY(shows("momentDetailPage"), true);
    for (const auto* name : {"momentPicture0", "momentPicture1", "momentPicture2"}) {
        const auto& cell = item(QString("momentDetailPage > ") + name);
        const auto* picture = cell.findChild<ImageSurface*>();
        ASSERT_NE(picture, nullptr);
        EXPECT_EVENTUALLY(picture->hasImage(), true);
        // The cell's width in device pixels: a cell 300 units wide on a screen of ratio 2 needs a
        // picture at least 600 pixels wide.
        const auto pixels = cell.width() * window().devicePixelRatio();
        EXPECT_GE(picture->image().width(), pixels) << name << " is drawn from fewer pixels than it covers";
    }
}

TEST_F(MomentsJourney, EmojiPlayInAPostAndItsCommentsAndALinkOpensInTheBrowser)
{
    // The emoji stands near the front, so that it falls within the two lines a tile shows; the
    // hundred repeats after it make sure that the text is cut.
    const auto wordy = post("bob", "Many words 😂 " + QString("and more ").repeated(100), 0);
    const auto id = post("bob", "https://menu.example/lunch was 😂", 0);
    server.as("bob").post("/moment/" + id + "/comment", {{"content", "So hot 🔥 and 🦊"}});
    Browser browser;
    signIn("alice");
    click("Moments");
    const auto text = "moment-" + id + " > momentText";
    EXPECT_EVENTUALLY(playingEmoji(item(text)), ElementsAre("😂"));
    EXPECT_THAT(playingEmoji(item("moment-" + wordy + " > momentText")), ElementsAre("😂"));
    // 2 × 1.3 × 14 is 36.4, and a tolerance of 1 lets no third line pass, which would add another
    // 18.2.
    EXPECT_NEAR(item("moment-" + wordy + " > momentText").height(), 2 * 1.3 * 14, 1)
        << "a tile shows two lines";
    for (const auto& tile : {wordy, id})
        EXPECT_EQ(item("moment-" + tile).height(), item("moment-" + tile).implicitHeight())
            << "the feed placed the tile as tall as it draws its text";
    screenshots("moments-waterfall-emoji");

    router().go("/discover/square");
    EXPECT_EVENTUALLY(playingEmoji(item(text)), ElementsAre("😂"));
    screenshots("moments-square-emoji");

    // The link begins the text.
    const auto link = rectOf(text).topLeft() + QPointF(12, 10);
    // A click at a point inside the first line, where the address is drawn, because clicking the
    // item by name would not say which part of the text is hit.
    QTest::mouseClick(&window(), Qt::LeftButton, {}, link.toPoint());
    EXPECT_EVENTUALLY(browser.opened, ElementsAre("https://menu.example/lunch"));
    // The card under the text opens the post when clicked, as the other journeys do, so the link
    // has to keep the click to itself.
    EXPECT_FALSE(shows("momentDetailPage")) << "a link opens only itself";

    click("moment-" + id + " > momentComment");
    ASSERT_EVENTUALLY(shows("momentDetailPage"), true);
    EXPECT_EVENTUALLY(playingEmoji(item("momentDetailPage > momentText")), ElementsAre("😂"));
    EXPECT_EVENTUALLY(playingEmoji(item("commentText")), ElementsAre("🔥"))
        << "an emoji without animation stays text";
    // 🦊 is missing from the animations above, yet the text still holds it: playing an emoji must
    // not change the comment's content.
    EXPECT_EQ(textOf("commentText"), "So hot 🔥 and 🦊");
    screenshots("moment-detail-emoji");
}

TEST_F(MomentsJourney, AnAuthorAndACommenterOpenTheirProfiles)
{
    const auto id = post("bob", "Who wrote this", 0);
    server.as("bob").post("/moment/" + id + "/comment", {{"content", "Me!"}});
    const auto bob = server.userId("bob");
    const auto profile = "/user/" + bob + "?name=Bob";
    signIn("alice");

    // In the shell's panel the commenter's profile takes the post's place, unless a comment is being written.
    click("Moments");
    click("Who wrote this");
    ASSERT_EVENTUALLY(shows("Me!"), true);
    // The unsent text decides what the next click does. With it, the profile opens by route and
    // the post stays in the panel, so the draft is not lost; with an empty field the profile
    // replaces the post.
    fill("commentField", "half a thought");
    click("commentAuthor");
    EXPECT_EVENTUALLY(router().location(), profile);
    EXPECT_EQ(desktopSelectionProvider().panel().panelType, DesktopPanelType::momentDetail);
    // Leads back to the post in the panel, where the field can be emptied and the same author
    // clicked again for the other outcome.
    click("profileBack");
    fill("commentField", "");
    click("commentAuthor");
    EXPECT_EVENTUALLY(desktopSelectionProvider().panel().panelType, DesktopPanelType::user);
    EXPECT_EQ(desktopSelectionProvider().panel().targetId, bob);
    EXPECT_EQ(desktopSelectionProvider().panel().targetName, "Bob");

    router().go("/discover/square");
    click("moment-" + id + " > momentAuthor");
    EXPECT_EVENTUALLY(router().location(), profile);
}

TEST_F(MomentsJourney, APostThatCannotBeSeenOffersARetryAndNotNothing)
{
    // Audience 4 shows the post to its author alone, so the server refuses it to alice.
    const auto id = post("bob", "Only for bob", 0, 4);
    signIn("alice");
    router().go("/moment/" + id);
    ASSERT_EVENTUALLY(shows("Retry"), true);
    // Changed directly in the server's store, which tells no client. Only the request that Retry
    // sends can bring the post in.
    server.backend().state<devserver::Moments>().find(id.toLongLong())->audience =
        devserver::Audience::everyone;
    click("Retry");
    EXPECT_EVENTUALLY(shows("Only for bob"), true);
}

TEST_F(MomentsJourney, ALikeAndACommentSoundAndStayReadOnceSeen)
{
    const auto id = post("alice", "Mine to share", 0);
    // In place before the client starts its session, so that the tone for the first notice is
    // already recorded here.
    FakeAudio& audio = FakeAudio::install();
    signIn("alice");
    click("Moments");
    // Bob acts only after the feed has come, so the two notices have to reach a client that is
    // already running.
    ASSERT_EVENTUALLY(shows("Mine to share"), true);
    server.as("bob").post("/moment/" + id + "/like");
    server.as("bob").post("/moment/" + id + "/comment", {{"content", "Great shot"}});
    EXPECT_EVENTUALLY(textOf("momentsNoticeCount"), "2");
    EXPECT_THAT(audio.played, Not(IsEmpty())) << "the tone";

    click("momentsNotifications");
    ASSERT_EVENTUALLY(shows("Great shot"), true);
    screenshots("moment-notices");
    // A new start drops whatever the client held only in memory, so what was read must have been
    // kept somewhere that lasts.
    restartClient();
    click("Moments");
    ASSERT_EVENTUALLY(shows("Mine to share"), true);
    EXPECT_FALSE(shows("momentsNoticeCount")) << "what was seen stays read";

    // The bell has to say 1 and not 3: the two notices seen before the restart stay out of the
    // count.
    server.as("bob").post("/moment/" + id + "/comment", {{"content", "One more"}});
    EXPECT_EVENTUALLY(textOf("momentsNoticeCount"), "1");
}

TEST_F(MomentsJourney, APostOpenedFromANoticeCountsWhatCameLiveAndWhatWasWrittenThere)
{
    const auto id = post("alice", "Mine to share", 0);
    signIn("alice");
    click("Moments");
    ASSERT_EVENTUALLY(shows("Mine to share"), true);
    server.as("bob").post("/moment/" + id + "/like");
    server.as("bob").post("/moment/" + id + "/comment", {{"content", "Great shot"}});
    EXPECT_EVENTUALLY(textOf("momentsNoticeCount"), "2");
    // Needs no wait of its own, because the bell has already counted the like and the comment.
    EXPECT_EQ(textOf("momentLike"), "1") << "the feed's card counts the like as it comes";

    click("momentsNotifications");
    click("Great shot");
    ASSERT_EVENTUALLY(shows("momentDetailPage"), true);
    fill("commentField", "Thanks");
    click("commentSend");
    EXPECT_EVENTUALLY(stored(id).comments.size(), 2);
    EXPECT_EVENTUALLY(findAll("commentText"), SizeIs(2));
    EXPECT_EQ(textOf("momentDetailPage > momentLike"), "1");
    // Bob's comment came live and alice's was written here. Counting her own both when it is sent
    // and when the server confirms it would give 3.
    EXPECT_EQ(textOf("momentDetailPage > momentComment"), "2");
}

TEST_F(MomentsJourney, TheLikesOnOnesOwnPostFollowEachLikeAndUnlikeAsTheyCome)
{
    const auto id = post("alice", "Mine to share", 0);
    signIn("alice");
    click("Moments");
    ASSERT_EVENTUALLY(shows("Mine to share"), true);
    const auto bob = [&](const QString& step) {
        EXPECT_EQ(server.as("bob").post("/moment/" + id + "/" + step).code(), 0);
    };
    // Reads the number instead of the label, since at zero the button on the post's page shows a
    // word and no digit.
    const auto shownLikes = [&](const QString& where) { return item(where).property("count").toInt(); };
    // The second round repeats the first with the same person and the same post. A client that
    // ignored a like because it had met bob's before would stay at 0 there.
    for (int round = 1; round <= 2; ++round) {
        bob("like");
        EXPECT_EVENTUALLY(shownLikes("momentLike"), 1) << "round " << round;
        EXPECT_EVENTUALLY(textOf("momentsNoticeCount"), "1") << "round " << round;
        bob("unlike");
        EXPECT_EVENTUALLY(shownLikes("momentLike"), 0) << "round " << round;
        EXPECT_EVENTUALLY(shows("momentsNoticeCount"), false)
            << "a like taken back is no news; round " << round;
    }
    EXPECT_EQ(stored(id).likes.size(), 0);

    click("Mine to share");
    ASSERT_EVENTUALLY(shows("momentDetailPage"), true);
    bob("like");
    EXPECT_EVENTUALLY(shownLikes("momentDetailPage > momentLike"), 1);
    bob("unlike");
    EXPECT_EVENTUALLY(shownLikes("momentDetailPage > momentLike"), 0);
}

TEST_F(MomentsJourney, LikesGivenAndTakenBackWhileTheClientWasCutOffOrNotYetConnectedAreCountedOnceItIs)
{
    signIn("alice");
    // The bell's number grows from round to round because alice never opens her notices: the first
    // round's news is still unread when the second adds its own.
    const struct {
        Away away;
        const char* content;
        const char* bell;
    } rounds[] = {
        {Away::cutOff, "Mine to share", "1"},
        {Away::beforeFirstConnect, "Mine too", "2"},
    };
    for (const auto& [away, content, bell] : rounds) {
        // Audience 1 makes the post public, as carol likes it too and is no friend of alice.
        const auto id = post("alice", content, 0, 1);
        // A failed ASSERT inside `untold` or one of these functions leaves only that function, so
        // the loop still reaches the checks below, which name the round's content.
        untold(
            away,
            [&] {
                click("Moments");
                ASSERT_EVENTUALLY(shows(content), true) << content;
            },
            [&] {
                // None of it is told to alice's client, which has no connection.
                likedAndTakenBack(id);
                ASSERT_EQ(stored(id).likes.size(), 1) << content;
                // Asked with alice's token but past her client. The server says 1 in both rounds
                // while the bell is to read 2 in the second, so the bell cannot simply repeat this
                // number.
                ASSERT_EQ(server.as("alice").get("/moment/unread-count").data()["count"].toInteger(), 1)
                    << content;
            });
        // Named by id, since in the second round the first post, with its one like, is in the feed
        // as well.
        EXPECT_EVENTUALLY(item("moment-" + id + " > momentLike").property("count").toInt(), 1)
            << "the card counts carol's like; " << content;
        EXPECT_EVENTUALLY(textOf("momentsNoticeCount"), bell) << "and the bell has news of it; " << content;
    }
}

TEST_F(MomentsJourney, APostsOwnPageAndTheOwnListsCatchUpOnceTheClientIsBack)
{
    signIn("alice");
    // None of these pages reads the feed: the post's own page holds a copy of its own.
    const struct {
        // The address takes the post's id where it has a %1, `page` is the item to look within,
        // and `loaded` is the text that proves the page had its old state before the connection
        // went. The received list is still empty then, hence its text about no notifications. The
        // two flags say which of the checks the page can meet.
        const char* address;
        const char* page;
        const char* loaded;
        bool counts;
        bool listsComment;
    } places[] = {
        {"/moment/%1", "momentDetailPage", "Mine to share", true, true},
        {"/moments/notifications?tab=0", "momentNotificationsPage", "Mine to share", true, false},
        {"/moments/notifications?tab=2", "receivedNotices", "No notifications yet", false, true},
        {"/my-moments", "MyMomentsPage", "Mine to share", true, false},
    };
    for (const auto& [address, page, loaded, counts, listsComment] : places) {
        // The earlier rounds' posts bear the same text and have a like and a comment already. Left
        // in the lists, they could satisfy the checks in place of the new post.
        server.backend().state<devserver::Moments>().all.clear();
        const auto id = post("alice", "Mine to share", 0, 1);
        const QString within = QString(page) + " > ";
        untold(
            Away::cutOff,
            [&] {
                router().go(QString(address).arg(id));
                ASSERT_EVENTUALLY(shows(within + loaded), true) << address;
            },
            [&] {
                likedAndTakenBack(id);
                EXPECT_EQ(
                    server.as("bob").post("/moment/" + id + "/comment", {{"content", "Missed it"}}).code(),
                    0);
            });
        if (counts) {
            EXPECT_EVENTUALLY(item(within + "momentLike").property("count").toInt(), 1) << address;
            EXPECT_EVENTUALLY(item(within + "momentComment").property("count").toInt(), 1) << address;
        }
        if (listsComment)
            EXPECT_EVENTUALLY(shows(within + "Missed it"), true) << address;
    }
}

/// The comments that the open post lists, top to bottom.
QStringList listedComments(const QList<QQuickItem*>& texts)
{
    // `findAll` promises no order, so a copy is sorted by height in the window. That makes the
    // result what a reader sees from top to bottom.
    auto shown = texts;
    std::ranges::sort(shown, {}, [](const QQuickItem* text) { return text->mapToScene({0, 0}).y(); });
    QStringList contents;
    // `as_const` keeps the loop from detaching the list, which Qt's containers may do when a
    // changeable one is iterated.
    for (const auto* text : std::as_const(shown))
        contents.append(text->property("text").toString());
    return contents;
}

TEST_F(MomentsJourney, AnOpenPostListsEachNewCommentLastAndCountsItInItsHeader)
{
    const auto id = post("alice", "Mine to share", 0);
    const auto comment = [&](const QString& text) {
        EXPECT_EQ(server.as("bob").post("/moment/" + id + "/comment", {{"content", text}}).code(), 0);
    };
    comment("First");
    comment("Second");
    signIn("alice");
    click("Moments");
    // Bob's third comes after the server read the list for the page, and before the page has its answer.
    server.faults().hold("GET /moment/" + id + "/comments");
    click("Mine to share");
    ASSERT_EVENTUALLY(server.faults().heldCount(), 1);
    comment("Third");
    // The header already counts the third comment while the list's answer is held, so this number
    // can only have come live.
    EXPECT_EVENTUALLY(textOf("momentDetailPage > momentComment"), "3");
    server.faults().release();
    // The released answer knows just the first two. If it simply replaced what the page had,
    // "Third" would vanish; if the live comment went in front, the order would be wrong.
    EXPECT_EVENTUALLY(listedComments(findAll("commentText")), ElementsAre("First", "Second", "Third"));

    comment("Fourth");
    EXPECT_EVENTUALLY(listedComments(findAll("commentText")),
                      ElementsAre("First", "Second", "Third", "Fourth"));
    EXPECT_EQ(item("commentCount").property("count").toInt(), 4) << "the list's header counts it";
    EXPECT_EQ(textOf("momentDetailPage > momentComment"), "4");

    fill("commentField", "Thanks all");
    click("commentSend");
    EXPECT_EVENTUALLY(listedComments(findAll("commentText")),
                      ElementsAre("First", "Second", "Third", "Fourth", "Thanks all"))
        << "one's own comes last too, as the list reads when it is opened again";
    EXPECT_EQ(item("commentCount").property("count").toInt(), 5);
    // Along with the list above this shows that her comment was neither sent nor listed twice,
    // though it may reach the page as the request's answer and as news.
    EXPECT_EQ(stored(id).comments.size(), 5);
}

TEST_F(MomentsJourney, APostReadAfreshElsewhereShowsItsFresherCountsOnItsPage)
{
    const auto id = post("bob", "Hello all", 0, 1);
    signIn("alice");
    click("Moments");
    ASSERT_EVENTUALLY(shows("Hello all"), true);
    // Carol's like is told to bob alone; alice learns of it only from the server.
    server.as("carol").post("/moment/" + id + "/like");

    // Bob's page reads his posts anew and learns of the like, while the feed still remembers a
    // count of 0. The post's page has to open with the newer of the two.
    router().go("/moments/user/" + server.userId("bob") + "?name=Bob");
    click("friendMomentsPage > Hello all");
    ASSERT_EVENTUALLY(shows("momentDetailPage"), true);
    EXPECT_EQ(textOf("momentDetailPage > momentLike"), "1");
}

TEST_F(MomentsJourney, OnItsOwnTheFeedCountsItsNoticesAgainOnTheWayBack)
{
    const auto id = post("alice", "Mine to share", 1, 1);
    // The comment is made before alice signs in, so the count comes from asking the server and not
    // from a live message.
    server.as("bob").post("/moment/" + id + "/comment", {{"content", "Great shot"}});
    signIn("alice");
    router().go("/discover/square");
    ASSERT_EVENTUALLY(item("momentsNoticeCount").property("count").toInt(), 1);
    screenshots("moments-timeline");
    click("momentsOwnAvatar");
    ASSERT_EVENTUALLY(shows("My Moments"), true);
    click("Received");
    ASSERT_EVENTUALLY(shows("Great shot"), true);
    click("Back");
    ASSERT_EVENTUALLY(shows("momentsOwnAvatar"), true);
    EXPECT_EVENTUALLY(shows("momentsNoticeCount"), false) << "what was seen there is counted as seen";
}

TEST_F(MomentsJourney, BobsChatInfoShowsHisLatestPicturesAndOpensHisPosts)
{
    post("bob", "Private walk", 1, 4);
    post("bob", "Two views", 2);
    post("bob", "Words only", 0, 1);
    server.as("bob").chatWith("alice");
    signIn("alice");
    openChat("Bob");
    click("chatMore");
    // Only "Two views" can give covers: it has two pictures, "Words only" has none, and the
    // private post's one would make three.
    EXPECT_EVENTUALLY(findAll("friendMomentCover"), SizeIs(2)) << "the private post gives none";
    EXPECT_EVENTUALLY(item("friendMomentPicture").property("hasImage").toBool(), true);
    screenshots("friend-moments-row");
    click("friendMomentsRow");
    ASSERT_EVENTUALLY(shows("friendMomentsPage"), true);
    EXPECT_EVENTUALLY(shows("Two views"), true);
    EXPECT_TRUE(shows("Words only"));
    EXPECT_FALSE(shows("Private walk"));
    EXPECT_TRUE(shows("Bob · Moments"));
    EXPECT_TRUE(shows("friendMomentsPage > userCover"));
    EXPECT_EQ(findAll("friendMomentsPage > [Video]").size(), 0);
    screenshots("friend-moments-page");

    // A post opens on its own page; coming back shows the posts as they are now.
    const auto pages = server.requestCount("GET /moment/list");
    click("Two views");
    ASSERT_EVENTUALLY(shows("momentDetailPage"), true);
    click("momentDetailPage > Back");
    waitUntilGone("momentDetailPage");
    EXPECT_EVENTUALLY(server.requestCount("GET /moment/list"), pages + 1);

    router().go("/user/" + server.userId("bob") + "?name=Bob");
    EXPECT_EVENTUALLY(findAll("friendMomentCover"), SizeIs(2)) << "the profile's card has the row too";
    screenshots("profile-moments-row");
}

TEST_F(MomentsJourney, SomeoneWhoIsNoContactHasNoMomentsRowInTheChatInfoOrOnTheProfile)
{
    // Public and with a picture, so a missing row cannot be put down to a lack of anything to
    // show.
    post("carol", "Open to all", 1, 1);
    server.as("carol").chatWith("alice");
    signIn("alice");
    openChat("Carol");
    click("chatMore");
    // Waits for the page to be there before looking for what must be absent from it.
    ASSERT_EVENTUALLY(shows("Chat Settings"), true);
    EXPECT_FALSE(shows("friendMomentsRow"));

    router().go("/user/" + server.userId("carol") + "?name=Carol");
    ASSERT_EVENTUALLY(shows("addFriend"), true);
    EXPECT_FALSE(shows("friendMomentsRow"));
    // This journey never opens the feed, so a request for the list could only come from such a
    // row.
    EXPECT_EQ(server.requestCount("GET /moment/list"), 0) << "nothing of hers is asked for";
}

TEST_F(MomentsJourney, AHostilePostDrawsAndKeepsTheFeedUsable)
{
    post("bob", "After the storm", 0);
    const auto wide = post("bob", "Too wide to decode", 0, 1);
    // Published as plain text and then changed in the store, since `post` attaches only pictures
    // of its own making.
    server.backend().state<devserver::Moments>().find(wide.toLongLong())->mediaUrls = {
        devserver::storeUpload(server.backend(), "images", "huge.png", hugePicture())};
    server.backend().state<devserver::Moments>().find(wide.toLongLong())->contentType = 2;

    devserver::Moment hostile;
    auto& all = server.backend().state<devserver::Moments>();
    // Takes the next id from the store's own counter, as the post goes in past the server's routes
    // and must not share an id with another.
    hostile.id = ++all.lastId;
    hostile.userId = server.userId("bob");
    // One letter under three combining marks, 25,000 times over: 100,000 UTF-16 units that make
    // only 25,000 visible characters, which strains both the layout and any cutting of the text.
    hostile.content = QString("e\u0301\u0302\u0303").repeated(25'000);
    // Even places get a relative path and odd ones a local file, so none of the 30 is a picture
    // the server stored.
    for (int number = 0; number < 30; ++number)
        hostile.mediaUrls.append(number % 2 ? "file:///etc/passwd" : "../../user/me");
    hostile.contentType = 7;
    hostile.audience = devserver::Audience(9);
    hostile.createdAt = devserver::now();
    all.all.append(hostile);
    server.backend().state<devserver::Moments>().all.last().audience = devserver::Audience::everyone;

    signIn("alice");
    click("Moments");
    EXPECT_EVENTUALLY(textOf("momentPictureCount"), "30") << "the tile shows one cover and counts them all";
    EXPECT_TRUE(shows("After the storm"));
    EXPECT_EVENTUALLY(item("moment-" + wide).findChild<QObject*>("momentCover")->property("status").toInt(),
                      3)
        << "a picture too large to decode fails rather than fills the memory";

    // On its own the feed shows the post's grid.
    router().go("/discover/square");
    ASSERT_EVENTUALLY(shows("momentsCoverMenu"), true);
    // Scrolls in steps and stops as soon as the target shows, because the feed makes its cards
    // only as they come near the view. Ten steps bound the search, so a missing target fails the
    // check after it instead of looping without end.
    const auto scrollTo = [&](const QString& target) {
        for (int step = 0; step < 10 && !shows(target); ++step)
            wheel("momentsFeed", -3);
    };
    // 30 pictures less the nine cells leave 21.
    scrollTo("+21");
    EXPECT_TRUE(shows("+21")) << "nine cells, the ninth telling how many more";
    const auto comment = "moment-" + QString::number(hostile.id) + " > momentComment";
    scrollTo(comment);
    click(comment);
    EXPECT_EVENTUALLY(shows("momentDetailPage"), true);
}

TEST_F(MomentsJourney, NoticesThatFailToLoadOfferARetryAndNotNothing)
{
    const auto id = post("alice", "Mine to share", 0);
    server.as("bob").post("/moment/" + id + "/comment", {{"content", "Behind a failure"}});
    // Lasts until `clear`, because both the bell and the page may ask for the notices and each
    // attempt has to fail for the error to stay in view.
    server.faults().failWith("GET /moment/my/comments", 500, devserver::Faults::always);
    signIn("alice");
    click("Moments");
    click("momentsNotifications");
    ASSERT_EVENTUALLY(shows("receivedNotices > Retry"), true);
    EXPECT_FALSE(shows("No notifications yet"));
    server.faults().clear();
    click("receivedNotices > Retry");
    EXPECT_EVENTUALLY(shows("Behind a failure"), true);
}

TEST_F(MomentsJourney, ANoticeOfAnUnknownKindOrWithoutFieldsStillDraws)
{
    // One notice with a type the client does not know and a picture address that is no web
    // address, and one with no fields at all.
    const QJsonArray notices{QJsonObject{{"type", "mystery"},
                                         {"id", "x"},
                                         {"user_name", "Dora"},
                                         {"content", "Something new"},
                                         {"user_avatar", "file:///etc/passwd"}},
                             QJsonObject{}};
    server.faults().answerWith("GET /moment/my/comments", QJsonObject{{"list", notices}},
                               devserver::Faults::always);
    signIn("alice");
    click("Moments");
    // Even the notice without fields counts, so the bell agrees with the number of entries the
    // server sent.
    EXPECT_EVENTUALLY(textOf("momentsNoticeCount"), "2");
    click("momentsNotifications");
    EXPECT_EVENTUALLY(shows("Something new"), true);
    EXPECT_THAT(findAll("noticeText"), SizeIs(1)) << "a notice without a text shows none";
}

TEST_F(MomentsJourney, APictureTwentyThousandPixelsSquareDrawsAsBrokenAndTheRestStaysUsable)
{
    // The second picture is a good one, to show that the failure stays within its own cell.
    const QJsonArray urls{devserver::storeUpload(server.backend(), "images", "huge.png", hugePicture()),
                          devserver::storeDemoLandscape(server.backend(), "images", {640, 480}, 40)};
    ASSERT_EQ(publish("bob", "Too big to draw", 2, urls).code(), 0);
    signIn("alice");
    click("Moments");
    click("Too big to draw");
    ASSERT_EVENTUALLY(shows("momentDetailPage > momentPicture0 > broken_image"), true);
    EXPECT_FALSE(shows("momentDetailPage > momentPicture1 > broken_image"));
    click("momentDetailPage > momentPicture0");
    EXPECT_EVENTUALLY(shows("momentImageViewer > refresh"), true) << "the viewer offers to try again";
    // Closes the viewer, which would otherwise lie over the comment field.
    press(Qt::Key_Escape);
    fill("commentField", "Still here");
    click("commentSend");
    EXPECT_EVENTUALLY(findAll("commentText"), SizeIs(1));
}

TEST_F(MomentsJourney, PostsWithoutTheirFieldsDrawAndOpenNothingElse)
{
    // One post has nothing but an id and the other nothing but a text, so each lacks what the
    // other is found by.
    const QJsonArray posts{QJsonObject{{"id", 7}}, QJsonObject{{"content", "No id at all"}}};
    server.faults().answerWith("GET /moment/list", QJsonObject{{"list", posts}}, devserver::Faults::always);
    signIn("alice");
    click("Moments");
    ASSERT_EVENTUALLY(shows("No id at all"), true);
    EXPECT_TRUE(shows("moment-7"));
    click("No id at all");
    ASSERT_EVENTUALLY(shows("momentDetailPage"), true);
    EXPECT_EVENTUALLY(shows("Comments could not be loaded · Retry"), true)
        << "the comments of a post without an id cannot be asked for";
    // An empty id put into an address gives "/moment//comments" or one that ends in "/moment/".
    // The client must send neither.
    for (const auto& request : server.requests("/moment/*"))
        EXPECT_FALSE(request.path.contains("/moment//") || request.path.endsWith("/moment/"))
            << request.path.toStdString();
}

TEST_F(MomentsJourney, ScrolledBackUpTheWaterfallLinesItsColumnsUpUnderTheCover)
{
    // Tiles of many heights, so that the ones made above the view move each column's origin as it scrolls.
    QStringList ids;
    // The words repeat 0, 5, 10 or 15 times and the pictures number 0, 1 or 2, so twelve different
    // kinds of tile come round four times. The feed shows the newest first, hence `prepend`:
    // `ids.first()` is the top tile.
    for (int number = 0; number < 48; ++number)
        ids.prepend(post("bob",
                         QString("Post %1 ").arg(number) + QString("with words ").repeated(number % 4 * 5),
                         number % 3));
    signIn("alice");
    click("Moments");
    ASSERT_EVENTUALLY(shows("moment-" + ids.first()), true);
    auto& feed = item("momentsFeed");
    // Called over and over by the wait. The height of the content grows with each page that loads,
    // so the end has to be worked out and jumped to again until the oldest post shows.
    const auto atEnd = [&] {
        feed.setProperty("contentY", feed.property("contentHeight").toDouble() - feed.height());
        return shows("moment-" + ids.last());
    };
    ASSERT_EVENTUALLY(atEnd(), true) << "the feed pages to its end";
    ASSERT_EVENTUALLY(shows("momentsAllLoaded"), true);
    for (const auto& id : ids) {
        if (shows("moment-" + id))
            EXPECT_GT(rectOf("momentsAllLoaded").top(), rectOf("moment-" + id).bottom())
                << "the end lies below";
    }

    // Any binding loop on the way fails the journey as a warning.
    for (auto y = feed.property("contentY").toDouble(); y > 0; y -= 120) {
        // Small steps with the events handled in between let the feed make and drop tiles along
        // the way, as a person's scrolling would. One jump to the top would skip the very changes
        // this journey is about. `max` keeps the last step from going above 0.
        feed.setProperty("contentY", std::max(0.0, y - 120));
        QCoreApplication::processEvents();
    }
    const auto top = [&](const QString& id) { return rectOf("moment-" + id).top(); };
    // The two newest posts head the two columns, so their tops have to agree.
    EXPECT_NEAR(top(ids[0]), top(ids[1]), 1) << "both columns start at the same height";
    for (const auto& id : ids) {
        if (shows("moment-" + id))
            EXPECT_EQ(item("moment-" + id).height(), item("moment-" + id).implicitHeight())
                << "the tile of " << id.toStdString() << " is as tall as it was placed";
    }
    // `columnsTop` is measured within the feed, so the feed's own top in the window is added
    // before the two are compared.
    EXPECT_NEAR(top(ids[0]), rectOf("momentsFeed").top() + feed.property("columnsTop").toDouble(), 1)
        << "right under the cover";

    // Halfway down, the tiles made ahead above and below wait unseen, and every tile in view is drawn.
    feed.setProperty("contentY", feed.property("contentHeight").toDouble() / 2);
    const auto view = rectOf("momentsFeed");
    // The tiles that exist at the moment, whether in view or not. Other children of the content,
    // such as the cover, and hidden tiles are left out. It is read again at each use, since the
    // feed goes on making and dropping them.
    const auto tiles = [&] {
        auto made = feed.property("contentItem").value<QQuickItem*>()->childItems();
        made.removeIf(
            [](QQuickItem* tile) { return !tile->objectName().startsWith("moment-") || !tile->isVisible(); });
        return made;
    };
    const auto meetsView = [&](QQuickItem* tile) {
        return tile->mapRectToScene(tile->boundingRect()).intersects(view);
    };
    // Waits until more tiles exist than meet the view. Without any tile outside it, the loop below
    // would check only half of its rule.
    ASSERT_EVENTUALLY(std::ranges::count_if(tiles(), meetsView) < tiles().size(), true)
        << "tiles are made ahead";
    for (auto* tile : tiles())
        EXPECT_EQ(tile->opacity() > 0, meetsView(tile)) << tile->objectName().toStdString();
    // Keeps the loop from passing on a feed where hardly a tile is in view.
    EXPECT_GT(std::ranges::count_if(tiles(), meetsView), 1);
}

TEST_F(MomentsJourney, ThreePicturesForFriendsSurviveAFailedUploadAndPostOnce)
{
    // `post` tags it with 周末, the topic alice picks below. It is also the first of the two posts
    // counted at the end, and the one whose arrival shows that carol's feed has loaded.
    post("carol", "Hot topic", 0, 1);
    QStringList pictures;
    for (const auto* name : {"one.png", "two.png", "three.png"}) {
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(QColor::fromHsv(int(pictures.size()) * 100, 160, 220));
        pictures.append(scratchPath(name));
        image.save(pictures.constLast());
    }
    ScriptedFileChooser::install().files = pictures;
    signIn("alice");
    click("Moments");
    click("momentsCompose");
    fill("momentText", "Three hills");
    click("momentAlbum");
    ASSERT_EVENTUALLY(findAll("removePicture2"), SizeIs(1));
    click("momentTopic");
    click("#周末");
    ASSERT_EVENTUALLY(shows("#周末"), true);
    screenshots("moment-composer");

    // The first picture goes up, the second fails.
    server.faults().hold("POST /upload/image");
    click("momentPost");
    ASSERT_EVENTUALLY(server.faults().heldCount(), 1);
    // Set while the first upload is held, so that it strikes the second. Set any earlier, it would
    // have failed the first, and nothing would show that a finished upload is kept.
    server.faults().failWith("POST /upload/image", 500);
    server.faults().release();
    EXPECT_EVENTUALLY(shows("Upload failed. Please try again."), true);
    EXPECT_TRUE(shows("removePicture2")) << "the draft is whole";
    EXPECT_TRUE(shows("#周末"));

    // The second try goes on from the picture that failed: the first is not sent again, yet the
    // post ends up with all three.
    click("momentPost");
    waitUntilGone("momentPublishPage");
    const auto& all = server.backend().state<devserver::Moments>().all;
    ASSERT_EQ(all.size(), 2);
    // Index 0 is carol's post. The chosen topic goes into the content as a line of its own below
    // the text.
    EXPECT_EQ(all[1].content, "Three hills\n#周末");
    EXPECT_EQ(all[1].mediaUrls.size(), 3);
    EXPECT_EQ(server.requestCount("POST /upload/image"), 4) << "one, two that failed, two, three";
    EXPECT_EVENTUALLY(shows("Three hills\n#周末"), true);

    // Bob and carol tell the audience apart: he is alice's friend and sees the post, she is not
    // and does not.
    switchTo("bob");
    click("Moments");
    EXPECT_EVENTUALLY(shows("Three hills\n#周末"), true);
    switchTo("carol");
    click("Moments");
    ASSERT_EVENTUALLY(shows("Hot topic"), true);
    EXPECT_FALSE(shows("Three hills\n#周末"));
}

TEST_F(MomentsJourney, AliceChangesHerCoverAndASecondDeviceMakesHerReloadFirst)
{
    // Wider than the limit, so that the client has to scale it down: 4000 by 2250 becomes 1280 by
    // 720 if the proportions are kept.
    QImage wide(4000, 2250, QImage::Format_RGB32);
    wide.fill(Qt::darkCyan);
    const auto path = scratchPath("wide.png");
    ASSERT_TRUE(wide.save(path));
    ScriptedFileChooser::install().files = {path};
    auto& moments = server.backend().state<devserver::Moments>();
    const auto alice = server.userId("alice");
    signIn("alice");
    click("Moments");
    ASSERT_EVENTUALLY(shows("Change cover"), true);
    EXPECT_FALSE(shows("userCoverPicture")) << "the default cover";

    click("userCoverButton");
    EXPECT_FALSE(shows("Restore default")) << "there is no picture to take away";
    click("Choose cover");
    click("Save");
    ASSERT_EVENTUALLY(shows("coverPreview"), true);
    screenshots("cover-preview");
    click("coverConfirm");
    ASSERT_EVENTUALLY(moments.coverVersions.value(alice), 1);
    const auto uploaded = QImage(devserver::uploadFile(server.backend(), moments.covers.value(alice)));
    EXPECT_EQ(uploaded.width(), 1280) << "a wide picture goes up at most 1280 pixels wide";
    EXPECT_EQ(uploaded.pixelColor(640, 100), QColor(Qt::darkCyan));
    ASSERT_EVENTUALLY(shows("userCoverPicture"), true);
    screenshots("cover-own");

    // Bob cannot change it; her phone resets it behind this client's back.
    EXPECT_EQ(changeCover("bob", alice, 1).code(), 403);
    // Version 0 is out of date since the upload made it 1, so even the owner is turned down. The
    // change that succeeds has to come last, as it raises the version to 2 and would make the
    // other two fail for another reason.
    EXPECT_EQ(changeCover("alice", alice, 0).code(), 409);
    EXPECT_EQ(changeCover("alice", alice, 1).code(), 0);
    EXPECT_TRUE(moments.covers.value(alice).isEmpty());

    click("userCoverButton");
    click("Restore default");
    ASSERT_EVENTUALLY(shows("Restore default cover?"), true);
    // The client still holds version 1 while the server is at 2, so its request is refused, and
    // the version below stays at 2.
    click("coverConfirm");
    EXPECT_EVENTUALLY(shows("Could not update cover. Refresh and retry."), true);
    EXPECT_EVENTUALLY(shows("userCoverPicture"), false) << "the phone's cover is fetched";
    EXPECT_EQ(moments.coverVersions.value(alice), 2);

    // Against the current version the next change goes through; a cancelled preview sends nothing.
    click("userCoverButton");
    EXPECT_FALSE(shows("Restore default"));
    click("Choose cover");
    click("Save");
    click("Cancel");
    waitUntilGone("coverPreview");
    // The first upload and the refused reset. The changes made through `changeCover` go straight
    // to the routes and are not in this count.
    EXPECT_EQ(server.requestCount("POST /moment/cover"), 2);
    click("userCoverButton");
    click("Choose cover");
    click("Save");
    click("coverConfirm");
    EXPECT_EVENTUALLY(moments.coverVersions.value(alice), 3);
    EXPECT_EVENTUALLY(shows("userCoverPicture"), true);
}

TEST_F(MomentsJourney, ANoticeOpensItsPostOnceAndTheListsComeAgainAfterwards)
{
    const auto id = post("alice", "Mine to share", 0);
    const auto other = post("alice", "Also mine", 0);
    server.as("bob").post("/moment/" + id + "/comment", {{"content", "Great shot"}});
    server.as("bob").post("/moment/" + other + "/comment", {{"content", "Nice one"}});
    signIn("alice");
    router().go("/moments/notifications?tab=2");
    ASSERT_EVENTUALLY(shows("Great shot"), true);
    ASSERT_TRUE(shows("Nice one"));
    // Stands for a reload of the page's lists: one such request is counted per reload, and the
    // steps below expect exactly one more each time.
    const auto loads = [&] { return server.requestCount("GET /moment/my/moments"); };

    // A second tap while the first post is fetched opens nothing more; it only brings the lists up to date.
    const auto before = loads();
    // Holds the first post's answer so that the second tap surely falls while it is on its way.
    server.faults().hold("GET /moment/" + id + "/detail");
    click("Great shot");
    ASSERT_EVENTUALLY(server.faults().heldCount(), 1);
    click("Nice one");
    EXPECT_EVENTUALLY(loads(), before + 1);
    server.faults().release();
    ASSERT_EVENTUALLY(shows("momentDetailPage"), true);
    // The second notice's post was never asked for, so its page cannot turn up late over the first
    // one.
    EXPECT_EQ(server.requestCount("GET /moment/" + other + "/detail"), 0);
    EXPECT_TRUE(shows("momentDetailPage > Mine to share"));

    click("momentDetailPage > Back");
    waitUntilGone("momentDetailPage");
    EXPECT_EVENTUALLY(loads(), before + 2) << "coming back from the post loads the lists again";
    item("Great shot"); // and they are in

    // A post gone meanwhile says so and opens nothing.
    server.backend().state<devserver::Moments>().all.removeIf(
        [&](const devserver::Moment& moment) { return moment.id == id.toLongLong(); });
    click("Great shot");
    EXPECT_EVENTUALLY(shows("Post unavailable. Refresh and try again."), true);
    EXPECT_EVENTUALLY(loads(), before + 3);
    EXPECT_FALSE(shows("momentDetailPage"));
}

TEST_F(MomentsJourney, APostMadePrivateFromTheOwnListLeavesTheFeedAtOnce)
{
    const auto id = post("alice", "Soon just mine", 0);
    signIn("alice");
    click("Moments");
    ASSERT_EVENTUALLY(shows("moment-" + id), true);
    click("momentsNotifications");
    click("My Moments");
    click("momentNotificationsPage > momentMore");
    // With the feed's own request held back, the card can only go because the client acts on the
    // change itself.
    server.faults().hold("GET /moment/list");
    click("Set private");
    EXPECT_EVENTUALLY(shows("momentsFeed > moment-" + id), false)
        << "before the feed's first page comes again";
    EXPECT_EQ(stored(id).audience, devserver::Audience::onlyMe);
    // Lets the held answer go, so that no request is left waiting when the journey ends.
    server.faults().release();
}

TEST_F(MomentsJourney, CommentsThatFailedToLoadComeOnRetry)
{
    const auto id = post("bob", "Talk to me", 0);
    server.as("bob").post("/moment/" + id + "/comment", {{"content", "First!"}});
    // Each attempt fails until `clear`, so the message stays until the click on it sends a request
    // that can succeed.
    server.faults().failWith("GET /moment/" + id + "/comments", 500, devserver::Faults::always);
    signIn("alice");
    click("Moments");
    click("Talk to me");
    ASSERT_EVENTUALLY(shows("Comments could not be loaded · Retry"), true);
    server.faults().clear();
    click("Comments could not be loaded · Retry");
    EXPECT_EVENTUALLY(shows("First!"), true);
}

TEST_F(MomentsJourney, AFriendWithoutVisiblePostsShowsHisCoverAndSaysSo)
{
    post("bob", "Only for bob", 0, 4);
    // Fails one request only. The retry then gets a true answer with no posts in it, and the page
    // has to tell that apart from a failure.
    server.faults().failWith("GET /moment/list", 500);
    signIn("alice");
    router().go("/moments/user/" + server.userId("bob") + "?name=Bob");
    ASSERT_EVENTUALLY(shows("friendMomentsRetry"), true);
    EXPECT_TRUE(shows("friendMomentsPage > userCover"));
    click("friendMomentsRetry");
    EXPECT_EVENTUALLY(shows("No visible posts"), true);
    EXPECT_TRUE(shows("friendMomentsPage > userCover"));
    screenshots("friend-moments-empty");

    post("bob", "A new view", 1);
    // Read before the refresh, so that the check counts only the request the refresh itself makes.
    const auto covers = server.requestCount("GET /moment/cover");
    click("friendMomentsRefresh");
    EXPECT_EVENTUALLY(shows("A new view"), true);
    EXPECT_EVENTUALLY(server.requestCount("GET /moment/cover"), covers + 1) << "the cover comes again too";
}

} // namespace
} // namespace jorvex
