/*
 * Checks the assistant's pure rules with fixed inputs and no server: which names and sizes are
 * accepted, how sizes and times are worded, how a fetched page is merged into the loaded list, and
 * how items become display rows. Lists run from the newest id to the oldest, and both the merging
 * and the row headings depend on that order. Times are compared with a given moment, so the
 * results do not depend on the day of the run.
 */
#include "core/utils/Text.h"
#include "features/chat/tools/assistant/AssistantRow.h"
#include "features/chat/tools/assistant/AssistantSender.h"

#include <gtest/gtest.h>

namespace jorvex {
namespace {

// The text repeats the id, so two items with the same id compare equal and whole lists can be
// compared too.
FileAssistantItem itemAt(qint64 id)
{
    return {.id = id, .text = QString::number(id)};
}

/// Items from the newest id down to the oldest one.
QList<FileAssistantItem> items(std::initializer_list<qint64> ids)
{
    QList<FileAssistantItem> list;
    for (const auto id : ids)
        list.append(itemAt(id));
    return list;
}

QList<qint64> idsOf(const FileAssistantList& list)
{
    QList<qint64> ids;
    for (const auto& item : list.items)
        ids.append(item.id);
    return ids;
}

TEST(FileAssistantNames, RefuseWhatWindowsCannotCreate)
{
    // A device name counts when it is the whole part before the first dot, in any case: Nul.tar.gz
    // is refused, while console.txt and lpt9x.log pass. The numbered devices end at 9, so com10 is
    // an ordinary name. Length is no reason to refuse; the 304-character name is valid here.
    const std::pair<QString, bool> cases[] = {
        {"report.pdf", true},  {"console.txt", true}, {"com10", true},
        {"lpt9x.log", true},   {"", false},           {"   ", false},
        {"name.", false},      {"name ", false},      {"con", false},
        {"COM1", false},       {"lpt9.log", false},   {"Nul.tar.gz", false},
        {"a:b.txt", false},    {"a|b", false},        {"../../x", false},
        {"a\\b", false},       {"tab\there", false},  {"q?.txt", false},
        {"\"quoted\"", false}, {"<x>", false},        {QString(300, 'a') + ".txt", true},
    };
    for (const auto& [name, valid] : cases)
        EXPECT_EQ(validAssistantName(name), valid) << name.toStdString();
}

TEST(FileAssistantNames, OpenOnlyHarmlessDocumentsOfValidNames)
{
    // Both conditions must hold: con.txt has an allowed type but a reserved name, and archive.zip
    // a valid name but a type that is not opened. The bare word pdf has no extension at all.
    const std::pair<QString, bool> cases[] = {
        {"report.docx", true}, {"Report.PDF", true}, {"song.m4a", true}, {"archive.zip", false},
        {"setup.exe", false},  {"pdf", false},       {"con.txt", false}, {"notes.txt ", false},
    };
    for (const auto& [name, openable] : cases)
        EXPECT_EQ(canOpenAssistantDocument(name), openable) << name.toStdString();
}

TEST(FileAssistantSizes, CountInBytesKilobytesAndMegabytes)
{
    // The unit is chosen from the byte count before rounding, so 1048575 bytes stay in kilobytes
    // and read 1024.0 KB, one byte short of 1.0 MB. Megabytes are the largest unit, which is why 4
    // GB reads 4096.0 MB. A negative size is shown as zero.
    const std::pair<qint64, QString> cases[] = {
        {-1, "0 B"},         {0, "0 B"},
        {1023, "1023 B"},    {1024, "1.0 KB"},
        {1536, "1.5 KB"},    {1048575, "1024.0 KB"},
        {1048576, "1.0 MB"}, {4LL * 1024 * 1048576, "4096.0 MB"},
    };
    for (const auto& [bytes, text] : cases)
        EXPECT_EQ(sizeUpToMegabytes(bytes), text) << bytes;
}

TEST(FileAssistantSizes, RefuseOnlyWhatIsAboveTheDesktopLimit)
{
    // The limit is given in units of 1048576 bytes and is itself allowed: 100 makes 104857600
    // bytes, and one byte more is refused. An empty string means no refusal.
    EXPECT_EQ(desktopLimitRefusal(104857600, 100), "");
    EXPECT_EQ(desktopLimitRefusal(104857601, 100), "电脑端文件不能超过100 MB");
    EXPECT_EQ(desktopLimitRefusal(4LL << 30, 2048), "电脑端文件不能超过2048 MB");
}

TEST(FileAssistantHeadings, ShowTheTimeWhenItMovesOnFiveMinutesOrADay)
{
    const QDateTime now(QDate(2026, 6, 15), QTime(18, 0));
    const QDateTime noon(QDate(2026, 6, 15), QTime(12, 0));
    // A gap of 299 seconds hides the heading and 300 shows it. Midnight counts as well: 23:59 to
    // 00:02 is only three minutes but falls on a new day. The date is added when the time is not
    // on the day of now, and the year when it is not in that year. An invalid previous time acts
    // like none, and an invalid time has no heading.
    const struct {
        QDateTime time;
        std::optional<QDateTime> previous;
        QString heading;
    } cases[] = {
        {noon, std::nullopt, "12:00"},
        {noon, QDateTime(), "12:00"},
        {noon, noon.addSecs(-299), ""},
        {noon, noon.addSecs(-300), "12:00"},
        {noon.addDays(-1), std::nullopt, "6月14日 12:00"},
        {QDateTime(QDate(2026, 1, 2), QTime(0, 2)), QDateTime(QDate(2026, 1, 1), QTime(23, 59)),
         "1月2日 00:02"},
        {QDateTime(QDate(2025, 12, 31), QTime(9, 5)), std::nullopt, "2025年12月31日 09:05"},
        {QDateTime(), std::nullopt, ""},
    };
    for (const auto& [time, previous, heading] : cases)
        EXPECT_EQ(assistantTimeHeading(time, previous, now), heading) << time.toString().toStdString();
}

TEST(FileAssistantUploadNames, NameAPickByItsTypeOrItsFirstBytes)
{
    // The length is passed along with the bytes here and below, because the video headers contain
    // zero bytes at which a plain C string would end.
    const QByteArray png("\x89PNG\r\n\x1a\n", 8);
    // A known media type decides first, with its parameters cut off, and the first bytes decide
    // when there is none. An extension that already names an image stays, so photo.HEIC is kept,
    // while report.pdf becomes report.jpg. The leading dot of .hidden does not start an extension.
    // The ftyp literals are split because the hex escape before them would otherwise swallow the
    // f.
    const struct {
        QString name;
        QString mime;
        QByteArray head;
        QString upload;
    } cases[] = {
        {"IMG_0001", "image/png", {}, "IMG_0001.png"},
        {"photo.HEIC", "image/jpeg", {}, "photo.HEIC"},
        {"scan", "", png, "scan.png"},
        {"  ", "image/jpeg", {}, "media.jpg"},
        {"report.pdf", "image/jpeg; q=1", {}, "report.jpg"},
        {"notes", "", "plain text", "notes"},
        {"clip", "",
         QByteArray("\0\0\0\x18"
                    "ftypqt  ",
                    12),
         "clip.mov"},
        {"clip", "",
         QByteArray("\0\0\0\x18"
                    "ftypisom",
                    12),
         "clip.mp4"},
        {"clip", "", QByteArray("RIFF\0\0\0\0AVI ", 12), "clip.avi"},
        {".hidden", "video/webm", {}, ".hidden.webm"},
    };
    for (const auto& [name, mime, head, upload] : cases)
        EXPECT_EQ(assistantUploadName(name, mime, head), upload) << name.toStdString();
}

TEST(FileAssistantMerge, ANewestPageAddsWhatIsNewAndKeepsWhatLiesBelowIt)
{
    const FileAssistantList loaded{items({10, 9, 8, 7, 6}), true};
    // The newest item is the page's first: nothing changes.
    EXPECT_EQ(mergeNewestPage(loaded, {items({10, 9, 8}), true}), loaded);
    // Three came since.
    const auto grown = mergeNewestPage(loaded, {items({13, 12, 11, 10, 9}), true});
    // The page overlaps the loaded list at 10 and 9, so 8, 7 and 6 are kept below its last id
    // without repeating the shared ones.
    EXPECT_EQ(idsOf(grown), QList<qint64>({13, 12, 11, 10, 9, 8, 7, 6}));
    EXPECT_TRUE(grown.more);
    // So many came that the page does not reach what is loaded: it takes the place of all of it.
    const auto replaced = mergeNewestPage(loaded, {items({40, 39, 38}), true});
    // The page ends at 38 and the loaded list begins at 10. Keeping both would hide a gap that no
    // later fetch of older items would fill, as those start from the oldest loaded id.
    EXPECT_EQ(idsOf(replaced), QList<qint64>({40, 39, 38}));
}

// Within the range a page covers, the page is the truth: a loaded id that it lacks is gone. Below
// its last id it says nothing, so 6 survives unless the page also reports that nothing older
// exists.
TEST(FileAssistantMerge, WhatAnotherDeviceDeletedGoesWithTheNextPage)
{
    const FileAssistantList loaded{items({10, 9, 8, 7, 6}), true};
    // 9 and 10 were deleted; the page covers ids from 7 up.
    EXPECT_EQ(idsOf(mergeNewestPage(loaded, {items({11, 8, 7}), true})), QList<qint64>({11, 8, 7, 6}));
    // Nothing older remains, so the page is the whole list.
    const auto whole = mergeNewestPage(loaded, {items({8}), false});
    EXPECT_EQ(idsOf(whole), QList<qint64>({8}));
    EXPECT_FALSE(whole.more);
    EXPECT_EQ(mergeNewestPage(loaded, {{}, false}), FileAssistantList());
}

TEST(FileAssistantMerge, AnOlderPageFillsInBelowTheOldestLoadedItem)
{
    const FileAssistantList loaded{items({10, 9, 8}), true};
    // Ids may have gaps, as between 7 and 5, so the page is joined by order and not by counting
    // down. Whether more remains is taken from the older page, as the last check shows.
    const auto older = mergeOlderPage(loaded, {items({7, 5, 4}), true});
    EXPECT_EQ(idsOf(older), QList<qint64>({10, 9, 8, 7, 5, 4}));
    EXPECT_TRUE(older.more);
    EXPECT_FALSE(mergeOlderPage(loaded, {items({7}), false}).more);
}

TEST(FileAssistantRows, HeadAnItemByTheOneBeforeItAndKnowItsKind)
{
    const QDateTime now(QDate(2026, 6, 15), QTime(18, 0));
    // Newest first, at 17:59, 17:58 and 17:50, so the item before a row in time is the next one in
    // the list.
    QList<FileAssistantItem> list{
        {.id = 3, .name = "Report.PDF", .size = 1536, .createdAt = now.addSecs(-60), .requestId = "r3"},
        {.id = 2, .name = "clip.mov", .createdAt = now.addSecs(-120)},
        {.id = 1, .text = "hello", .createdAt = now.addSecs(-600)},
    };
    const auto rows = assistantRows(list, now, [](const QString&) { return QString(); });
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].kind, "file");
    EXPECT_TRUE(rows[0].isPdf);
    EXPECT_EQ(rows[0].sizeText, "1.5 KB");
    // One minute after the clip, so no heading. The clip comes eight minutes after the note and
    // gets one, and the note gets one because nothing precedes it.
    EXPECT_EQ(rows[0].heading, "");
    EXPECT_EQ(rows[1].kind, "video");
    EXPECT_EQ(rows[1].heading, "17:58");
    EXPECT_EQ(rows[2].kind, "note");
    EXPECT_EQ(rows[2].heading, "17:50");
}

} // namespace
} // namespace jorvex
