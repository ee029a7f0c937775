#include "core/i18n/AppLocalizations.h"
#include "journeys/access/Pictures.h"
#include "shared/files/FileChooser.h"
#include "support/journey/Journey.h"

#include <QDir>
#include <QStandardPaths>
#include <QTest>

namespace jorvex {
namespace {

/// The toolkit's drawn file dialog, as the user works it.
class FileDialogs : public Journey {
protected:
    /// Every item in the window or within one, drawn or not.
    QList<QQuickItem*> items(QQuickItem* within = nullptr) const
    {
        QList<QQuickItem*> found{within ? within : window().contentItem()};
        for (qsizetype index = 0; index < found.size(); ++index)
            found.append(found[index]->childItems());
        return found;
    }

    QObject& dialog() const
    {
        item(localized("cancel"));
        for (auto* bar : items()) {
            if (QString(bar->metaObject()->className()).startsWith("FolderBreadcrumbBar") && bar->isVisible())
                return *bar->property("dialog").value<QObject*>();
        }
        throw std::runtime_error("no file dialog is showing");
    }

    QString folder() const { return dialog().property("currentFolder").toUrl().toLocalFile(); }

    void goTo(const QString& path)
    {
        dialog().setProperty("currentFolder", QUrl::fromLocalFile(path));
        item(QFileInfo(path).fileName());
    }

    /// The files whose rows are lit, by name.
    QStringList highlighted() const
    {
        QStringList names;
        for (auto* row : items()) {
            if (row->objectName().startsWith("fileDialogDelegate") && row->isVisible() &&
                row->property("highlighted").toBool())
                names.append(row->property("fileName").toString());
        }
        names.sort();
        return names;
    }

    /// A click on the first, a Ctrl-click on the second and a Shift-click on the fifth of five files.
    void clickCtrlAndShift(const QStringList& names)
    {
        click(names[0]);
        click(names[1], Qt::LeftButton, Qt::ControlModifier);
        click(names[4], Qt::LeftButton, Qt::ShiftModifier);
    }

    /// A click on the folder bar's button that goes up to the folder holding the one shown, which has the row
    /// named `shown`.
    void goUp(const QString& shown)
    {
        item(localized("cancel"));
        for (auto* bar : items()) {
            if (QString(bar->metaObject()->className()).startsWith("FolderBreadcrumbBar") &&
                bar->isVisible()) {
                auto* up = bar->property("upButton").value<QQuickItem*>();
                QTest::mouseClick(&window(), Qt::LeftButton, {},
                                  up->mapToScene(up->boundingRect().center()).toPoint());
                item(shown);
                return;
            }
        }
        throw std::runtime_error("no file dialog is showing");
    }

    /// Cancels the dialog that is showing, and tells in which folder it was.
    template <class T>
    QString startedIn(Task<T> chosen)
    {
        const auto path = folder();
        press(Qt::Key_Escape);
        await(chosen);
        return path;
    }
};

TEST_F(FileDialogs, ARowsSizeAndDateKeepApartInANarrowWindow)
{
    startClient();
    QDir(scratchPath("")).mkpath("files");
    writeFile("files/report with a long name.pdf", QByteArray(123456, 'x'));
    writeFile("files/a.png", "png");
    window().setMinimumSize({});
    for (const auto width : {800, 430}) {
        resize(width, 600);
        FileChooser chooser;
        const auto chosen = chooser.pickFiles({});
        goTo(scratchPath("files"));
        item("a.png");
        screenshot(QString("file-dialog-rows-%1").arg(width));
        int rows = 0;
        for (auto* row : items()) {
            if (!row->objectName().startsWith("fileDialogDelegate") || !row->isVisible())
                continue;
            ++rows;
            const auto bounds = row->mapRectToScene(row->boundingRect());
            QList<QRectF> texts;
            for (auto* text : items(row)) {
                if (text->inherits("QQuickText") && text->isVisible() &&
                    !text->property("text").toString().isEmpty())
                    texts.append(text->mapRectToScene(QRectF(0, 0, text->implicitWidth(), text->height())));
            }
            ASSERT_EQ(texts.size(), 3) << "name, size and date";
            for (const auto& text : texts) {
                EXPECT_GE(text.left(), bounds.left()) << width;
                EXPECT_LE(text.right(), bounds.right()) << width;
                for (const auto& other : texts)
                    EXPECT_TRUE(&text == &other || !text.intersects(other)) << width;
            }
        }
        EXPECT_EQ(rows, 2);
        startedIn(chosen);
    }
}

TEST_F(FileDialogs, ARowSaysWhenItsFileChangedInTheWordsOfEachLanguage)
{
    startClient();
    QDir(scratchPath("")).mkpath("dated");
    QFile file(writeFile("dated/notes.txt", "notes"));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(
        file.setFileTime(QDateTime(QDate(2027, 1, 2), QTime(13, 22)), QFileDevice::FileModificationTime));
    file.close();
    // Traditional Chinese showed a letter "B" before the hour, a period of the day that the toolkit cannot
    // write.
    const struct {
        AppLanguage language;
        QString time;
    } cases[] = {
        {AppLanguage::zhCN, "2027/1/2 13:22"},
        {AppLanguage::zhTW, "2027/1/2 13:22"},
        {AppLanguage::en, "1/2/27 1:22 PM"},
    };
    FileChooser chooser;
    for (const auto& [language, time] : cases) {
        SCOPED_TRACE(time.toStdString());
        setLanguage(language);
        const auto chosen = chooser.pickSaveTarget("b.txt");
        goTo(scratchPath("dated"));
        item("notes.txt");
        EXPECT_THAT(texts(), Contains(time));
        startedIn(chosen);
    }
}

TEST_F(FileDialogs, CtrlAndShiftWithAClickPickSeveralFilesWhereSeveralMayBeChosen)
{
    startClient();
    QDir(scratchPath("")).mkpath("photos");
    QStringList photos;
    for (const auto* name : {"a.png", "b.png", "c.png", "d.png", "e.png"})
        photos.append(writeFile(QString("photos/") + name, "png"));
    FileChooser chooser;
    auto chosen = chooser.pickFiles({.multiple = true});
    goTo(scratchPath("photos"));
    click("b.png");
    click("d.png", Qt::LeftButton, Qt::ShiftModifier);
    click("c.png", Qt::LeftButton, Qt::ControlModifier);
    click("a.png", Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(highlighted(), (QStringList{"a.png", "b.png", "d.png"}));
    click(localized("discover_open"));
    EXPECT_EQ(await(chosen), (QStringList{photos[1], photos[3], photos[0]}));

    // Shift picks the run from the row last clicked, with Ctrl or not, in place of what was picked before.
    chosen = chooser.pickFiles({.multiple = true});
    clickCtrlAndShift({"a.png", "b.png", "c.png", "d.png", "e.png"});
    EXPECT_EQ(highlighted(), (QStringList{"b.png", "c.png", "d.png", "e.png"}));
    click(localized("discover_open"));
    EXPECT_EQ(await(chosen), photos.mid(1));

    // Where one file is asked for, a click with Ctrl chooses that one only.
    chosen = chooser.pickFiles({});
    click("b.png");
    click("e.png", Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(highlighted(), QStringList{"e.png"});
    click(localized("discover_open"));
    EXPECT_EQ(await(chosen), QStringList{photos[4]});
}

TEST_F(FileDialogs, TheFilesHighlightedAreTheFilesAttached)
{
    const auto chat = server.as("bob").chatWith("alice");
    server.as("bob").sendText(chat, "Hello");
    QDir(scratchPath("")).mkpath("papers");
    QStringList names;
    for (int number = 1; number <= 5; ++number) {
        names.append(QString("b%1.txt").arg(number, 2, 10, QChar('0')));
        writeFile("papers/" + names.last(), "paper");
    }
    signIn("alice");
    openChat("Bob");
    click("composer > " + localized("file"));
    goTo(scratchPath("papers"));
    clickCtrlAndShift(names);
    screenshots("file-dialog-picked");
    const auto lit = highlighted();
    EXPECT_EQ(lit, names.mid(1));
    click(localized("discover_open"));
    item("drafts");
    QStringList attached;
    for (const auto* draft : findAll("draft:*"))
        attached.append(draft->objectName().mid(QString("draft:").size()));
    attached.sort();
    EXPECT_EQ(attached, lit);
}

TEST_F(FileDialogs, StartsWhereTheUserLastChoseFromForEachPurposeAndAccount)
{
    signIn("alice");
    QDir(scratchPath("")).mkpath("pictures");
    const auto picture = writeFile("pictures/a.png", "png");
    const auto pictures = QFileInfo(picture).path();
    const auto home = QDir::homePath();
    FileChooser chooser;
    EXPECT_EQ(startedIn(chooser.pickFiles({})), home);

    auto chosen = chooser.pickFiles({});
    goTo(pictures);
    click("a.png");
    click(localized("discover_open"));
    EXPECT_EQ(await(chosen), QStringList{picture});
    EXPECT_EQ(startedIn(FileChooser().pickFiles({})), pictures);
    EXPECT_NE(startedIn(FileChooser().pickSaveTarget("b.png")), pictures) << "saving has its own folder";

    restartClient();
    ASSERT_TRUE(waitUntil([&] { return router().location() == "/home"; }));
    EXPECT_EQ(startedIn(FileChooser().pickFiles({})), pictures);

    switchTo("bob");
    EXPECT_EQ(startedIn(FileChooser().pickFiles({})), home);
    switchTo("alice");
    EXPECT_EQ(startedIn(FileChooser().pickFiles({})), pictures);

    ASSERT_TRUE(QDir(pictures).removeRecursively());
    EXPECT_EQ(startedIn(FileChooser().pickFiles({})), home) << "a folder that is gone";
}

TEST_F(FileDialogs, ANameTypedToSaveUnderIsTheFileWhetherSaveOrReturnTakesIt)
{
    startClient();
    QDir(scratchPath("")).mkpath("saves");
    const auto old = writeFile("saves/old.png", "old");
    const QString saves = QFileInfo(old).path();
    FileChooser chooser;
    // The drawn dialog cut a name at "#" or "?", and Save stayed disabled for a name typed in another folder.
    const struct {
        QString typed;
        Qt::Key key;
        QString saved;
    } cases[] = {
        {"holiday", Qt::Key_unknown, "holiday.png"},
        {"by return", Qt::Key_Return, "by return.png"},
        {"#1 and 100% ?", Qt::Key_Return, "#1 and 100% ?.png"},
        {"notes.txt", Qt::Key_unknown, "notes.txt"},
        {"写给妈妈", Qt::Key_Enter, "写给妈妈.png"},
    };
    for (const auto& [typed, key, saved] : cases) {
        SCOPED_TRACE(typed.toStdString());
        const auto chosen = chooser.pickSaveTarget("image_1.png");
        goTo(saves);
        fill("fileNameTextField", typed);
        if (key == Qt::Key_unknown)
            click(localized("save"));
        else
            press(key);
        EXPECT_EQ(await(chosen), saves + '/' + saved);
    }

    // A file picked after a name was typed is the one to save over, once the user agrees.
    const auto chosen = chooser.pickSaveTarget("image_1.png");
    fill("fileNameTextField", "typed first");
    click("old.png");
    EXPECT_EQ(textOf("fileNameTextField"), "old.png");
    press(Qt::Key_Return);
    click("Replace");
    EXPECT_EQ(await(chosen), old);
}

TEST_F(FileDialogs, TheNameTypedStaysAsTabComesRoundToTheFiles)
{
    // The list takes the focus at its first file, as it does when a double click on a folder lands as the
    // folder changes: being there chooses no file.
    startClient();
    QDir(scratchPath("")).mkpath("saves/papers");
    writeFile("saves/papers/a letter.txt", "letter");
    FileChooser chooser;
    const auto chosen = chooser.pickSaveTarget("image_1.png");
    goTo(scratchPath("saves/papers"));
    item("a letter.txt");
    fill("fileNameTextField", "for grandma");
    auto& files = item("fileDialogListView");
    for (int tab = 0; tab < 12 && !files.hasActiveFocus(); ++tab)
        press(Qt::Key_Tab);
    ASSERT_TRUE(files.hasActiveFocus());
    EXPECT_EQ(textOf("fileNameTextField"), "for grandma");
    click(localized("save"));
    EXPECT_EQ(await(chosen), scratchPath("saves/papers/for grandma.png"));
}

TEST_F(FileDialogs, TheNameToSaveUnderStaysAsTheUserGoesFromFolderToFolder)
{
    startClient();
    QDir(scratchPath("")).mkpath("saves/empty");
    QDir(scratchPath("")).mkpath("saves/papers");
    writeFile("saves/papers/a letter.txt", "letter");
    const auto kept = writeFile("saves/kept.png", "kept");
    const QString saves = QFileInfo(kept).path();
    FileChooser chooser;
    // Going into a folder emptied the field, and going up put the name of the folder left in it.
    const struct {
        QString typed;
        QString saved;
    } cases[] = {
        {"for grandma", "for grandma.png"},
        {"写给奶奶 #2", "写给奶奶 #2.png"},
        {"", "image_1.png"},
    };
    for (const auto& [typed, saved] : cases) {
        SCOPED_TRACE(saved.toStdString());
        const auto chosen = chooser.pickSaveTarget("image_1.png");
        goTo(saves);
        if (!typed.isEmpty())
            fill("fileNameTextField", typed);
        const auto name = textOf("fileNameTextField");
        doubleClick("papers");
        item("a letter.txt");
        EXPECT_EQ(textOf("fileNameTextField"), name) << "into a folder";
        goUp("kept.png");
        screenshot("save-dialog-between-folders");
        EXPECT_EQ(textOf("fileNameTextField"), name) << "up again";
        doubleClick("empty");
        waitUntilGone("kept.png");
        EXPECT_EQ(textOf("fileNameTextField"), name) << "into another";
        click(localized("save"));
        EXPECT_EQ(await(chosen), saves + "/empty/" + saved);
    }

    // Choosing a file is still choosing its name, in the folder where it lies.
    const auto chosen = chooser.pickSaveTarget("image_1.png");
    goTo(saves);
    doubleClick("papers");
    click("a letter.txt");
    goUp("kept.png");
    EXPECT_EQ(textOf("fileNameTextField"), "a letter.txt");
    doubleClick("empty");
    waitUntilGone("kept.png");
    click(localized("save"));
    EXPECT_EQ(await(chosen), saves + "/empty/a letter.txt");
}

TEST_F(FileDialogs, TheSaveDialogOfAMessagesMenuTakesTheKeysFromTheComposerUnderItAndGivesThemBack)
{
    const auto bob = server.as("bob");
    sendPicture(server, bob, bob.chatWith("alice"));
    signIn("alice");
    openChat("Bob");
    ASSERT_EVENTUALLY(item("composerInput").hasActiveFocus(), true);

    // The menu gave the focus back to the composer after the dialog had opened, and what was typed for the
    // file's name went there; Return sent it to Bob and saved nothing.
    QDir(scratchPath("")).mkpath("saves");
    const auto saves = scratchPath("saves");
    rightClick("imageBubble");
    click(localized("save_as"));
    const auto suggested = textOf("fileNameTextField");
    ASSERT_FALSE(QFileInfo(suggested).suffix().isEmpty()) << qPrintable(suggested);
    goTo(saves);
    type("for mum");
    press(Qt::Key_Return);
    const auto saved = "for mum." + QFileInfo(suggested).suffix();
    EXPECT_EVENTUALLY(QDir(saves).entryList(QDir::Files), ElementsAre(saved));
    waitUntilGone(localized("cancel"));
    EXPECT_EQ(item("composerInput").property("text").toString(), "");

    type("hi");
    EXPECT_EVENTUALLY(item("composerInput").property("text").toString(), "hi");
    EXPECT_TRUE(item("composerInput").hasActiveFocus());
    EXPECT_THAT(server.textsSeenBy("bob"), Not(Contains("for mum")));
}

} // namespace
} // namespace jorvex
