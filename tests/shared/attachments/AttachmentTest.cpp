/*
 * Follows a chat's attachment from the name that a peer gave it, through the download into the
 * media cache, to being launched, shown in its folder or saved elsewhere. The launcher and the
 * file chooser are replaced by recording ones, and the server counts requests and produces
 * failures, so the tests compare what was fetched, what lies on disk and what the desktop was
 * asked to do. Files under avatars are public and kept; those under files are private and belong
 * to the signed-in user's session.
 */
#include "core/router/AppSnackBar.h"
#include "core/utils/Directories.h"
#include "shared/attachments/AttachmentService.h"
#include "support/attachments/RecordingLauncher.h"
#include "support/files/ScriptedFileChooser.h"
#include "support/media/MediaTest.h"

#include <QDirIterator>

namespace jorvex {
namespace {

using Opening = AttachmentService::Opening;

class Attachments : public MediaTest {
protected:
    // The bare names of all files below the cache, at any depth. Hidden ones are included so that
    // a leftover under a dotted name would show as well.
    QStringList storedFiles() const
    {
        QStringList names;
        QDirIterator files(appSupportDirectory() + "/media_cache", QDir::Files | QDir::Hidden,
                           QDirIterator::Subdirectories);
        while (files.hasNext())
            names.append(files.nextFileInfo().fileName());
        return names;
    }
    QString bar() const { return appSnackBarProvider().text(); }

    // Members are set up in the order of their declaration, so the two substitutes are installed
    // before the service is asked for.
    RecordingLauncher& desktop = RecordingLauncher::install();
    ScriptedFileChooser& chooser = ScriptedFileChooser::install();
    AttachmentService& service = attachmentServiceProvider();
    // Lies under files, which makes it the private attachment of these tests.
    const QString path = hosted("files", "stored.bin", "content");
};

TEST_F(Attachments, APeersNameIsMadeSafeAndDecidesWhetherTheFileMayBeOpened)
{
    // The name is cleaned first and judged afterwards. Folders are cut off, trailing dots and
    // spaces go, and a Windows device name such as CON gets an underscore. The right-to-left mark
    // in the fifth case would show the program as photoexe.jpg; it becomes an underscore. Dots
    // alone give "file", and a blank name gives way to that of the stored file.
    const struct {
        QString given;
        QString name;
        bool opens;
    } cases[] = {
        {"C:\\Users\\x\\CON.txt", "_CON.txt", true},
        {"../../.bashrc/notes.PPTX", "notes.PPTX", true},
        {"setup.exe. ", "setup.exe", false},
        {"...", "file", false},
        {QString("photo") + QChar(0x202E) + "gpj.exe", "photo_gpj.exe", false},
        {" ", path.section('/', -1), false},
        {"pdf", "pdf", false},
    };
    for (const auto& [given, name, opens] : cases) {
        const ChatAttachment attachment(path, given);
        EXPECT_EQ(attachment.name(), name);
        EXPECT_EQ(attachment.canOpenOnWindows(), opens) << name.toStdString();
    }
    // The trailing dot and space do not hide the package's ending, and the attachment cannot even
    // be created.
    EXPECT_THROW(ChatAttachment(path, "app.apk. "), BlockedAttachment);
    // The path is checked as well as the name: it starts in the uploads but climbs out of them.
    EXPECT_THROW(ChatAttachment("/uploads/files/../../api/v1/user/me", "a.txt"), MediaError);
}

TEST_F(Attachments, APublicFileIsFetchedOnceAndAPrivateOneEveryTime)
{
    const ChatAttachment open(hosted("avatars", "a.txt", "public"), "public.txt");
    const ChatAttachment guarded(path, "private.txt");
    // Not awaited, so that the next request for the same file comes while this one is running and
    // joins it. Together they make one request; the later download, after both are done, makes the
    // second.
    const auto shared = service.download(guarded);
    EXPECT_EQ(contentOf(await(service.download(guarded))), "content");
    EXPECT_TRUE(shared.isDone());
    await(service.download(guarded));
    await(service.download(open));
    await(service.download(open));
    EXPECT_EQ(server.requestCount("GET /uploads/files/*"), 2);
    EXPECT_EQ(server.requestCount("GET /uploads/avatars/*"), 1);

    // A change of user removes the private copies and leaves the public one. The same path and
    // name then lead to a different file, so bob never meets a copy made for the user before him.
    become("bob");
    EXPECT_THAT(storedFiles(), ElementsAre("public.txt"));
    EXPECT_NE(ChatAttachment(path, "private.txt").file(), guarded.file());
}

TEST_F(Attachments, PrivateCopiesOfARunThatCrashedAreSwept)
{
    await(service.download({hosted("avatars", "a.txt", "public"), "public.txt"}));
    await(service.download({path, "private.txt"}));
    // Called while the private copy is still in place, which is the state that a crash leaves for
    // the next start.
    sweepAttachments();
    EXPECT_THAT(storedFiles(), ElementsAre("public.txt"));
}

TEST_F(Attachments, AFailedDownloadIsToldAndLeavesNothing)
{
    server.faults().dropAnswer("GET /uploads/*");
    await(service.open(path, "a.txt", Opening::withDefaultApp));
    EXPECT_EQ(bar(), "Unable to open file. Please try again.");

    // The name says text, but the answer's content type says Android package, and the type
    // decides.
    server.faults().answerWith(
        "GET /uploads/*", devserver::Response::raw(200, "PK", "application/vnd.android.package-archive"));
    await(service.open(path, "a.txt", Opening::withDefaultApp));
    EXPECT_EQ(bar(), "App package downloads and sharing are unavailable in this build.");

    // Held so that the change of user falls in the middle of the download.
    server.faults().hold("GET /uploads/*");
    const auto interrupted = ChatAttachment(path, "a.txt").download(httpTransportProvider());
    ASSERT_EVENTUALLY(server.faults().heldCount(), 1);
    become("bob");
    EXPECT_EQ(failureOf(interrupted), "Media session expired");
    // Covers all three failures, including whatever part of a file had been written.
    EXPECT_THAT(storedFiles(), IsEmpty());
    EXPECT_THAT(desktop.launched, IsEmpty());
}

TEST_F(Attachments, OnlyHarmlessFilesAreLaunchedAndAnyIsSaved)
{
    await(service.open(path, "a.pdf", Opening::withDefaultApp));
    await(service.open(path, "b.pdf", Opening::inFolder));
    // A default app was asked for, but an archive is only shown in its folder.
    await(service.open(path, "c.zip", Opening::withDefaultApp));
    EXPECT_THAT(desktop.launched, ElementsAre(ChatAttachment(path, "a.pdf").file()));
    EXPECT_THAT(desktop.revealed,
                ElementsAre(ChatAttachment(path, "b.pdf").file(), ChatAttachment(path, "c.zip").file()));

    // The folder does not exist, so writing fails there; the same file is then saved to a place
    // that does.
    chooser.saveTarget = scratchPath("missing/saved.exe");
    await(service.saveAs(path, "../setup.exe"));
    EXPECT_EQ(bar(), "Save failed. Please try again.");
    chooser.saveTarget = scratchPath("saved.exe");
    // A program may be saved though it would not be launched. The chooser is offered the cleaned
    // name, without the step up to the parent folder.
    await(service.saveAs(path, "../setup.exe"));
    EXPECT_EQ(bar(), "File saved");
    EXPECT_EQ(contentOf(chooser.saveTarget), "content");
    EXPECT_THAT(chooser.suggestedNames, Each(QString("setup.exe")));
}

TEST(FileSize, TakesTheLargestUnitThatItFills)
{
    // A unit is used once it is filled. One byte short of a MiB is 1023.999 KB, which rounds to
    // 1024.0 KB but does not move up to 1.0 MB.
    const std::pair<qint64, QString> cases[] = {{0, "0 B"},       {1023, "1023 B"},
                                                {1024, "1.0 KB"}, {MiB - 1, "1024.0 KB"},
                                                {MiB, "1.0 MB"},  {GiB, "1.0 GB"}};
    for (const auto& [bytes, text] : cases)
        EXPECT_EQ(formatFileSize(bytes), text);
}

} // namespace
} // namespace jorvex
