/*
 * Runs the message, chat and user repositories against a SQLite file in the application's data
 * directory, through ordinary writes, restarts, damage, full disks and competing holders. The
 * fixture reaches them through the container's providers, so restarting the container and reading
 * again shows what was really persisted. Many writes are not awaited; a later awaited read stands
 * for them, which needs the store to do its work in the order it was asked. Tests that must look
 * beneath the repositories run raw SQL or read the file's bytes, and those about another process
 * open a second DatabaseService on the same folder or on a copy of it.
 */
#include "core/services/storage/Repositories.h"
#include "core/services/storage/Sql.h"
#include "core/utils/Directories.h"
#include "support/Testing.h"

#include <QSemaphore>

namespace jorvex {
namespace {

// A fixed origin keeps every createdAt the same from run to run, so whole records can be compared
// after a restart.
const auto start = QDateTime::fromSecsSinceEpoch(1'700'000'000);

// The number sets the id, the seq and the time together, so a higher number is newer by each of
// them: message(3) has id "3", seq 3 and a time three seconds after start. Fields not named here
// keep the defaults of MessageModel.
MessageModel message(int number, const QString& chatId = "chat", const QString& content = "text")
{
    return {.id = QString::number(number),
            .chatId = chatId,
            .seq = number,
            .status = MsgStatus::sent,
            .content = content,
            .createdAt = start.addSecs(number)};
}

// Keeps the order of the records, so a matcher on the result checks the sorting as well as the
// selection. Awaiting here also brings a failed read to the test as an exception.
template <class Record>
QStringList ids(const Task<QList<Record>>& records)
{
    QStringList ids;
    for (const auto& record : await(records))
        ids.append(record.id);
    return ids;
}

// Looks at the first page alone and drops its cursor. Tests with more hits than one page holds
// need everyPage() instead.
QStringList ids(const Task<SearchPage>& page)
{
    QStringList ids;
    for (const auto& record : await(page).messages)
        ids.append(record.id);
    return ids;
}

/// Every message that a search finds, page after page, and how many pages that took.
std::pair<QStringList, int> everyPage(const MessageRepository& store, const QString& term,
                                      const QStringList& chats)
{
    QStringList found;
    int pages = 0;
    // The default cursor asks for the first page, and a page without a next one ends the loop. The
    // count goes up after each page, the last included, so a search that finds nothing still
    // counts as one.
    for (std::optional<SearchCursor> from = SearchCursor{}; from; ++pages) {
        const auto page = await(store.search(term, chats, *from));
        EXPECT_LE(page.messages.size(), MessageRepository::searchPageSize);
        for (const auto& message : page.messages)
            found.append(message.id);
        from = page.next;
    }
    return {found, pages};
}

// Starts each test with alice as the owner of the store. The accessors ask their provider on every
// call and keep no reference, so they can go on being used after restartAs() has restarted the
// container.
class Store : public ContainerTest {
protected:
    Store() { await(appContainer().setAccount("alice")); }

    static MessageRepository& messages() { return messageRepositoryProvider(); }
    static ChatRepository& chats() { return chatRepositoryProvider(); }
    static UserRepository& users() { return userRepositoryProvider(); }
    static QString file() { return appDataDirectory() + "/default.sqlite"; }

    // The account has to be set again after the restart, as the constructor did for the first
    // container. Passing another name than before is how tests change the owner.
    void restartAs(const QString& account)
    {
        restartContainer();
        await(appContainer().setAccount(account));
    }

    // The statement is captured by value because the task may run after the caller's temporary is
    // gone. Awaiting it means that a statement that fails throws in the test, before any later
    // step.
    static void execute(const QByteArray& statement)
    {
        await(databaseServiceProvider().run("alice",
                                            [=](sql::Connection& database) { database.execute(statement); }));
    }

    // Fills the file with junk from the given offset to its end and leaves its size as it was. An
    // offset of 0 destroys SQLite's header too, while one further in leaves the beginning
    // readable.
    static void overwriteFile(qint64 from)
    {
        QFile database(file());
        ASSERT_TRUE(database.open(QIODevice::ReadWrite) && database.seek(from));
        database.write(QByteArray(database.size() - from, 'x'));
    }
};

TEST_F(Store, AMessageSurvivesARestartAsItWasLastWritten)
{
    // The quote and the SQL after it come back unchanged only if the content is never pasted into
    // a statement. The Chinese text and the emoji check that characters of three and four UTF-8
    // bytes survive.
    auto photo = message(1, "chat", "'); DROP TABLE MessageModel; -- 你好 😀");
    photo.type = MsgType::transfer;
    photo.status = MsgStatus::failed;
    // 1234 ms is not a whole number of seconds, so a store that kept seconds alone would fail the
    // comparison.
    photo.editedAt = start.addMSecs(1234);
    photo.isOutgoing = false;
    photo.mediaWidth = 0;
    // Larger than 4,294,967,295, so the size does not fit in 32 bits.
    photo.mediaSize = 5'000'000'000;
    photo.reactions = "[]";
    messages().putAll({message(1)});
    // Has the id of the message just put, so it must replace that row in every field and not add a
    // second one.
    messages().putAll({photo});

    restartAs("alice");
    EXPECT_EQ(await(messages().recent("chat")), QList{photo});
}

TEST_F(Store, AnUnsentMessageIsRecentHoweverMuchCameAfterIt)
{
    QList<MessageModel> all;
    for (int number = 1; number <= 2 * MessageRepository::recentLimit; ++number)
        all.append(message(number));
    // Both ends fail: the oldest lies outside the newest messages, the newest lies among them
    // anyway.
    all.first().status = all.last().status = MsgStatus::failed;
    messages().putAll(all);

    const auto recent = ids(messages().recent("chat"));
    // Only the oldest adds to the limit, as the newest failed one must not be counted twice. With
    // a limit of 50 there are 100 messages, and the result is 100 down to 51, then 1.
    EXPECT_EQ(recent.size(), MessageRepository::recentLimit + 1);
    EXPECT_EQ(recent.last(), "1");
}

TEST_F(Store, RecentMessagesAreTheNewestOfTheirChat)
{
    QList<MessageModel> history{message(99, "other")};
    // Prepending stores the newest first, so an answer in the order of storing, or its reverse,
    // cannot be mistaken for one sorted by age. Message 99 would lead the list if the chat were
    // not looked at.
    for (int number = 1; number <= 60; ++number)
        history.prepend(message(number));
    messages().putAll(history);

    const auto recent = ids(messages().recent("chat"));
    ASSERT_EQ(recent.size(), 50);
    EXPECT_EQ(recent.first(), "60");
    // The newest 50 of 60 run from 60 down to 11.
    EXPECT_EQ(recent.last(), "11");
    EXPECT_EQ(await(messages().latestSeq("chat")), 60);
    EXPECT_EQ(await(messages().latestSeq("empty")), 0);
}

TEST_F(Store, MessagesAreReplacedEditedAndRemoved)
{
    messages().putAll({message(1), message(2), message(3), message(4, "other")});
    // The replacement keeps its own number and time, so it is listed as the newest and not where
    // message 1 stood.
    messages().replace("1", message(5));
    messages().remove("2");
    for (const auto* id : {"3", "missing"})
        messages().update(id, [](MessageModel& stored) { stored.isRead = true; });
    // Message 5 stands first by its time. The update of "missing" must neither throw nor create a
    // row.
    EXPECT_THAT(ids(messages().recent("chat")), ElementsAre("5", "3"));
    EXPECT_TRUE(await(messages().find("3"))->isRead);

    messages().removeChat("chat");
    EXPECT_THAT(ids(messages().recent("chat")), IsEmpty());
    EXPECT_THAT(ids(messages().recent("other")), ElementsAre("4"));
}

TEST_F(Store, SearchIgnoresCaseKnowsNoWildcardsAndSkipsWhatIsHidden)
{
    QList all{
        message(1, "a", "Été 100%"), message(2, "a", "100 a_b"), message(3, "b"),        message(4, "b"),
        message(5, "a", "été"),      message(6, "a", "été"),     message(7, "c", "été"), message(8, "a")};
    all[2].type = MsgType::file;
    all[2].fileName = "été.pdf";
    all[3].type = MsgType::contact;
    all[3].contactName = "ÉTÉ";
    all[4].isDeleted = true;
    all[5].burnAfterRead = true;
    all[7].type = MsgType::system;
    messages().putAll(all);

    const QStringList inbox{"a", "b"};
    // Message 1 matches by its content, 3 by its file name and 4 by its contact name. Of the
    // others that hold the word, 5 is deleted, 6 burns after reading and 7 is in a chat outside
    // the inbox. SQLite's own LIKE folds the case of ASCII letters only, so É and é need more than
    // that.
    EXPECT_THAT(ids(messages().search("ÉTÉ", inbox)), ElementsAre("8", "4", "3", "1"));
    // Read as a wildcard, the percent sign would also find "100 a_b", which has a zero but no
    // percent sign.
    EXPECT_THAT(ids(messages().search("0%", inbox)), ElementsAre("8", "1"));
    // As a wildcard the underscore stands for any one character and would find message 1 too.
    EXPECT_THAT(ids(messages().search("_", inbox)), ElementsAre("8", "2"));
}

TEST_F(Store, TheIndexFollowsEveryWriteAndTakesTheTermAsItStands)
{
    messages().putAll({message(1, "a", "plans for the weekend"), message(2, "a", "say \"hi\" OR * NEAR"),
                       message(3, "b", "100% a_b"), message(4, "a", "周末去爬山吗")});
    const QStringList inbox{"a", "b"};
    EXPECT_THAT(ids(messages().search("WEEKEND", inbox)), ElementsAre("1"));
    // Quotes, OR and the star belong to the query language of FTS5. The term must reach the index
    // as plain text, or it would be a syntax error or another search.
    EXPECT_THAT(ids(messages().search("\"hi\" OR *", inbox)), ElementsAre("2"));
    EXPECT_THAT(ids(messages().search("0% a_", inbox)), ElementsAre("3"));
    // The term lies inside a run of text without spaces, so an index of words split at spaces
    // would miss it.
    EXPECT_THAT(ids(messages().search("去爬山", inbox)), ElementsAre("4"));
    EXPECT_THAT(ids(messages().search("%_'\"", inbox)), IsEmpty());

    // Edited, revoked, replaced under a new id, removed, and cleared with the conversation.
    messages().update("1", [](MessageModel& stored) { stored.content = "plans for Sunday"; });
    EXPECT_THAT(ids(messages().search("weekend", inbox)), IsEmpty());
    EXPECT_THAT(ids(messages().search("sunday", inbox)), ElementsAre("1"));
    messages().update("1", [](MessageModel& stored) { stored.isDeleted = true; });
    EXPECT_THAT(ids(messages().search("sunday", inbox)), IsEmpty());
    // The text is the same under both ids, so a leftover entry for message 4 would show up in the
    // next search.
    messages().replace("4", message(5, "a", "周末去爬山吗"));
    EXPECT_THAT(ids(messages().search("去爬山", inbox)), ElementsAre("5"));
    messages().remove("3");
    EXPECT_THAT(ids(messages().search("a_b", inbox)), IsEmpty());
    // Removes the conversation and not the message itself, so the index has to follow a deletion
    // made through the chat.
    chats().remove("a");
    EXPECT_THAT(ids(messages().search("去爬山", inbox)), IsEmpty());

    auto burnt = message(6, "a", "burns after reading");
    burnt.burnAfterRead = true;
    messages().putAll({burnt});
    EXPECT_THAT(ids(messages().search("after reading", inbox)), IsEmpty());
}

TEST_F(Store, MessagesWaitingForTheIndexAreFoundAndForgottenLikeTheRest)
{
    const QStringList inbox{"a"};
    messages().putAll({message(1, "a", "needle one")});
    // This search makes the index take message 1, which sets up the reuse of its rowid below.
    EXPECT_THAT(ids(messages().search("needle", inbox)), ElementsAre("1"));
    // The next message takes the rowid of the one removed, which the index had taken already.
    messages().remove("1");
    messages().putAll({message(2, "a", "needle two")});
    // A stale entry under the reused rowid could hide message 2 or give it the text of message 1.
    EXPECT_THAT(ids(messages().search("needle", inbox)), ElementsAre("2"));

    // Edited before any search took it.
    messages().putAll({message(3, "a", "needle three")});
    messages().update("3", [](MessageModel& stored) { stored.content = "thread"; });
    EXPECT_THAT(ids(messages().search("needle", inbox)), ElementsAre("2"));
    EXPECT_THAT(ids(messages().search("thread", inbox)), ElementsAre("3"));

    // A burst that the store hands to the index by itself, and a revocation after it.
    for (int number = 4; number < 304; ++number)
        messages().putAll({message(number, "a", number == 10 ? "needle ten" : "hay")});
    messages().update("10", [](MessageModel& stored) { stored.isDeleted = true; });
    EXPECT_THAT(ids(messages().search("needle", inbox)), ElementsAre("2"));
    // Numbers 4 to 303 without 10 leave 299 messages with "hay", more than one page, so the first
    // page must be full.
    EXPECT_THAT(await(messages().search("hay", inbox)).messages, SizeIs(MessageRepository::searchPageSize));
    await(databaseServiceProvider().run("alice", [](sql::Connection& database) {
        // FTS5 takes commands as inserts into the column named after the table. This one fails
        // with an error if the index is inconsistent, which the await then throws.
        database.execute("INSERT INTO MessageSearch (MessageSearch) VALUES ('integrity-check')");
    }));
}

TEST_F(Store, SearchPagesFollowTheMessagesTimeAndNotTheOrderOfStoring)
{
    // Stored out of order, as a page of older history arrives after the newest messages; every fifth one
    // matches, and a few share their second.
    QList<MessageModel> all;
    for (int number = 0; number < 700; ++number) {
        auto stored =
            message(number, number % 3 ? "a" : "b", number % 5 ? "noise" : "see you at the weekend");
        // 7919 and 700 share no factor, so the remainders are the numbers 0 to 699 in a mixed
        // order, and halving them puts two messages in each of 350 seconds. Message 1 gets 7919 %
        // 700 = 219 and so second 109.
        stored.createdAt = start.addSecs((number * 7919) % 700 / 2);
        all.append(stored);
    }
    std::ranges::sort(all, {}, [](const MessageModel& stored) { return qHash(stored.id); });
    // These two are whichever the hash put first, with or without the searched words, so the
    // expected list is worked out from the records and not from a fixed count.
    all[0].isDeleted = all[1].isDeleted = true;
    messages().putAll(all);

    QList<MessageModel> expected;
    for (const auto& stored : all) {
        if (stored.content != "noise" && !stored.isDeleted)
            expected.append(stored);
    }
    std::ranges::sort(expected, std::greater{}, &MessageModel::createdAt);
    // Shares the database and the account with messages() and differs in its window of 90.
    const MessageRepository scanning(databaseServiceProvider(), "alice", 90);
    for (const auto& [store, term] :
         {std::pair<const MessageRepository*, const char*>(&messages(), "WEEKEND"),
          std::pair<const MessageRepository*, const char*>(&scanning, "we")}) {
        const auto [found, pages] = everyPage(*store, term, {"a", "b"});
        ASSERT_EQ(found.size(), expected.size()) << term;
        for (qsizetype at = 0; at < found.size(); ++at) {
            // Times are compared and not ids, as the order within one second is left open.
            EXPECT_EQ(await(messages().find(found[at]))->createdAt, expected[at].createdAt)
                << term << " at " << at;
        }
        // Equal times alone would not show a message that came twice, on two pages, in place of
        // another.
        EXPECT_EQ(QSet(found.begin(), found.end()).size(), found.size()) << term;
        // The index pages by its hits. The scan compares a window of the newest 90 messages, which holds
        // too few hits for a page, and then pages by its hits through the other 610.
        EXPECT_EQ(pages, *term == 'W' ? 2 : 3) << term;
    }
}

TEST_F(Store, TheIndexIsBuiltForAnOlderStoreAndBelongsToItsAccount)
{
    messages().putAll({message(1, "a", "an older store")});
    // As an earlier version left it: an index of its own making, and none of this one.
    for (const auto* trigger : {"removed", "changed"})
        execute("DROP TRIGGER MessageSearch_" + QByteArray(trigger));
    // The rows of MessageModel stay, so after the restart the index has to be built from them.
    execute("DROP TABLE MessageSearch");
    execute("DROP TABLE MessageSearchMark");
    execute("CREATE VIRTUAL TABLE MessageText USING fts5(body, tokenize = 'trigram')");
    restartAs("alice");
    EXPECT_THAT(ids(messages().search("older", {"a"})), ElementsAre("1"));
    EXPECT_FALSE(await(databaseServiceProvider().run("alice", [](sql::Connection& database) {
        // A step without a row means that opening the store dropped the older table.
        return database.query("SELECT 1 FROM sqlite_master WHERE name = 'MessageText'").step();
    })));

    restartAs("bob");
    EXPECT_THAT(ids(messages().search("older", {"a"})), IsEmpty());
    messages().putAll({message(2, "a", "bob's own")});
    EXPECT_THAT(ids(messages().search("own", {"a"})), ElementsAre("2"));
    await(databaseServiceProvider().run("bob", [](sql::Connection& database) {
        // Asks the index table directly, because a search through the repository could hide
        // leftover text by its own filters.
        EXPECT_FALSE(database.query("SELECT 1 FROM MessageSearch WHERE MessageSearch MATCH 'older'").step());
    }));
}

TEST_F(Store, TheInboxIsBoundedAndOrderedAndDeletesAChatWithItsMessages)
{
    QList<ChatModel> rows;
    for (int number = 0; number < 250; ++number)
        rows.append({.id = QString::number(number), .lastMessageTime = start.addSecs(number)});
    chats().putAll(rows);
    // The newest 200 of the chats 0 to 249 are 249 down to 50, so 49 is the first left out.
    EXPECT_THAT(ids(chats().recent()), AllOf(SizeIs(200), Contains("50"), Not(Contains("49"))));

    chats().replaceAll({{.id = "silent"}, rows[1], rows[2], rows[3]});
    messages().putAll({message(1, "2")});
    chats().remove("2");
    // The chat without a last message time sorts after those that have one, and those beyond the
    // four given to replaceAll() are gone.
    EXPECT_THAT(ids(chats().recent()), ElementsAre("3", "1", "silent"));
    EXPECT_FALSE(await(messages().find("1")));
}

TEST_F(Store, TheContactSnapshotIsReplacedWhole)
{
    users().replaceContacts({{.id = "old", .isContact = true}});
    users().replaceContacts({{.id = "z", .isContact = true}, {.id = "a", .isContact = true}});
    // The contacts come back in the order in which they were given, not sorted by id.
    EXPECT_THAT(ids(users().contacts()), ElementsAre("z", "a"));
    users().replaceContacts({});
    EXPECT_THAT(ids(users().contacts()), IsEmpty());
}

TEST_F(Store, RecordsWaitForTheirOwnerAndAreWipedForAnybodyElse)
{
    messages().putAll({message(1, "chat", "a secret of alice")});
    chats().putAll({{.id = "chat"}});
    users().replaceContacts({{.id = "bob", .isContact = true}});

    // With nobody signed in the store shows nothing, yet it keeps the records for their owner.
    await(appContainer().setAccount({}));
    EXPECT_THAT(ids(messages().recent("chat")), IsEmpty());
    restartAs("alice");
    EXPECT_THAT(ids(messages().recent("chat")), ElementsAre("1"));

    restartAs("bob");
    EXPECT_THAT(ids(messages().recent("chat")) + ids(chats().recent()) + ids(users().contacts()), IsEmpty());
    for (const auto& entry : QDir(appDataDirectory()).entryInfoList(QDir::Files)) {
        QFile bytes(entry.filePath());
        ASSERT_TRUE(bytes.open(QIODevice::ReadOnly));
        // Deleting rows in SQLite can leave their text in unused pages, so an empty query proves
        // too little and the bytes themselves are read.
        EXPECT_FALSE(bytes.readAll().contains("a secret of alice")) << entry.fileName().toStdString();
    }
}

TEST_F(Store, AFullDiskFailsTheWholeBatchAndTheCallerSeesIt)
{
    messages().putAll({message(1)});
    // SQLite reports a full disk once the database would grow past this many pages. At its default
    // page size of 4096 bytes that is 409,600 bytes, too few for the million characters below.
    execute("PRAGMA max_page_count = 100");
    EXPECT_THROW(await(messages().putAll({message(2), message(3, "chat", QString(1'000'000, 'x'))})),
                 StoreError);
    // Message 2 would have fitted by itself, but it shares a transaction with 3 and is rolled back
    // with it.
    EXPECT_THAT(ids(messages().recent("chat")), ElementsAre("1"));
}

TEST_F(Store, RecordsOfOtherVersionsStillRead)
{
    messages().putAll({message(1)});
    execute("UPDATE MessageModel SET type = 15, status = 5");
    execute("ALTER TABLE MessageModel DROP COLUMN burnAfterSeconds");
    restartAs("alice");
    auto expected = message(1);
    // Both altered numbers are expected to read as the model's defaults. message() leaves the type
    // at its default already, so only the status has to be set here.
    expected.status = MessageModel().status;
    EXPECT_EQ(await(messages().find("1")), expected);
}

TEST_F(Store, ADamagedDatabaseIsMadeAnew)
{
    messages().putAll({message(1)});
    restartAs("alice");
    overwriteFile(0);
    messages().putAll({message(2)});
    EXPECT_THAT(ids(messages().recent("chat")), ElementsAre("2"));

    // Damage that opening does not notice.
    QList<MessageModel> history;
    // Half a million characters spread over many pages, so the damage to the second half hits data
    // while the header stays whole.
    for (int number = 0; number < 50; ++number)
        history.append(message(number, "chat", QString(10'000, 'a')));
    messages().putAll(history);
    restartAs("alice");
    overwriteFile(QFileInfo(file()).size() / 2);
    // The damage shows only when the rows are read. That read fails, and the next write goes to a
    // new database that holds nothing of the old one.
    EXPECT_THROW(await(messages().recent("chat")), StoreError);
    messages().putAll({message(3)});
    EXPECT_THAT(ids(messages().recent("chat")), ElementsAre("3"));
}

TEST_F(Store, ADatabaseThatIsHeldElsewhereIsLeftAlone)
{
    await(messages().putAll({message(1)}));
    {
        DatabaseService second(appDataDirectory());
        const MessageRepository intruder(second, "bob");
        EXPECT_FALSE(await(second.isOpen()));
        // The write ends without an exception although the service is not open, and it must leave
        // no trace in alice's file.
        await(intruder.putAll({message(2)}));
        // A sign-out of another account there owes nothing to this store.
        second.oweWipe("bob");
        await(second.wipeNoted());
        EXPECT_THAT(ids(intruder.recent("chat")), IsEmpty());
    }
    restartAs("alice");
    EXPECT_THAT(ids(messages().recent("chat")), ElementsAre("1"));
}

TEST_F(Store, ASignOutOfTheOwnerWhereTheStoreIsHeldElsewhereIsLeftToTheHolder)
{
    await(messages().putAll({message(1, "chat", "a secret of alice")}));
    QStringList asked;
    QObject::connect(&databaseServiceProvider(), &DatabaseService::wipeAskedElsewhere,
                     [&](const QString& account) { asked.append(account); });
    {
        DatabaseService second(appDataDirectory());
        second.oweWipe("alice");
        await(second.wipeNoted());
    }
    // The holder hears of it, and should it end before it has wiped, the next start wipes.
    EXPECT_TRUE(waitUntil([&] { return !asked.isEmpty(); }, 10s));
    // The holder may be asked more than once, so the number is left open. The wait above has made
    // sure that there is at least one.
    EXPECT_THAT(asked, Each(Eq("alice")));
    // The same owner returns, so the records can be gone only because of the wipe that was asked
    // for, not through a change of account.
    restartAs("alice");
    EXPECT_THAT(ids(messages().recent("chat")), IsEmpty());
    for (const QString suffix : {"", "-wal", "-shm"}) {
        QFile bytes(file() + suffix);
        if (bytes.open(QIODevice::ReadOnly))
            EXPECT_FALSE(bytes.readAll().contains("a secret of alice")) << suffix.toStdString();
    }
}

TEST_F(Store, ACrashLosesNothingThatWasCommitted)
{
    await(messages().putAll({message(1)}));
    // What a killed process leaves: the data still in the journal, and a lock that names a dead process.
    const auto crashed = ensureDirectory(scratchPath("crashed"));
    // The -shm file is left out, as SQLite rebuilds it from the journal.
    for (const QString suffix : {"", "-wal"})
        ASSERT_TRUE(QFile::copy(file() + suffix, crashed + "/default.sqlite" + suffix));
    QFile lock(crashed + "/default.sqlite.lock");
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    // The lock names this machine, since a process id can be checked only on the host where it was
    // given.
    lock.write("2147483646\njorvex\n" + QSysInfo::machineHostName().toUtf8() + '\n');
    lock.close();

    DatabaseService reopened(crashed);
    EXPECT_THAT(ids(MessageRepository(reopened, "alice").recent("chat")), ElementsAre("1"));
}

TEST_F(Store, AnEmptyLockThatAPowerCutLeftKeepsTheStoreShutNoLonger)
{
    await(messages().putAll({message(1)}));
    // A power cut between the lock's making and its first write leaves it empty, and held by nobody.
    const auto cut = ensureDirectory(scratchPath("cut"));
    for (const QString suffix : {"", "-wal"})
        ASSERT_TRUE(QFile::copy(file() + suffix, cut + "/default.sqlite" + suffix));
    QFile lock(cut + "/default.sqlite.lock");
    // Opening for writing creates the file, and closing it without a write leaves it at zero
    // bytes.
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.close();

    DatabaseService restarted(cut);
    EXPECT_THAT(ids(MessageRepository(restarted, "alice").recent("chat")), ElementsAre("1"));
}

TEST_F(Store, AWipeIsCertainOnceAskedForThoughTheProcessEndsBeforeItIsDone)
{
    // The messages, chats and contacts of alice, on the disk.
    const auto fill = [] {
        QList<MessageModel> history;
        for (int number = 1; number <= 2000; ++number)
            history.append(message(number, "chat", "a secret of alice"));
        messages().putAll(history);
        chats().putAll({{.id = "chat", .name = "a secret of alice"}});
        // Only the last write is awaited; the two before it were asked for earlier and are done by
        // then.
        await(users().replaceContacts({{.id = "bob", .nickname = "a secret of alice", .isContact = true}}));
    };
    // What a process killed at that moment leaves: the store's files as they stand, with no lock.
    const auto crashCopy = [this](const QString& name) {
        const auto crashed = ensureDirectory(scratchPath(name));
        for (const QString suffix : {"", "-wal", ".wipe"}) {
            // Passes over what is absent, and also the ".wipe" that later steps make as a folder
            // to stop the note from being written.
            if (QFileInfo(file() + suffix).isFile())
                EXPECT_TRUE(QFile::copy(file() + suffix, crashed + "/default.sqlite" + suffix));
        }
        return crashed;
    };
    const auto nothingOfAliceIn = [](const QString& folder) {
        // Opens the copy as alice, its owner, so that emptiness cannot come from a change of
        // account.
        DatabaseService restarted(folder);
        const MessageRepository messages(restarted, "alice");
        const ChatRepository chats(restarted, "alice");
        const UserRepository users(restarted, "alice");
        EXPECT_THAT(ids(messages.recent("chat")) + ids(chats.recent()) + ids(users.contacts()), IsEmpty());
        for (const auto& entry : QDir(folder).entryInfoList(QDir::Files)) {
            QFile bytes(entry.filePath());
            ASSERT_TRUE(bytes.open(QIODevice::ReadOnly));
            EXPECT_FALSE(bytes.readAll().contains("a secret of alice")) << entry.fileName().toStdString();
        }
    };

    // The wipe waits behind other work, and the process ends there.
    fill();
    QSemaphore reached, busy;
    const auto other = databaseServiceProvider().run("alice", [&](sql::Connection&) {
        reached.release();
        busy.acquire();
    });
    // Waits until the task occupies the database. Otherwise clear() might run at once and the copy
    // would show a finished wipe.
    reached.acquire();
    const auto wiped = databaseServiceProvider().clear();
    const auto first = crashCopy("before-the-wipe");
    // The wipe waits behind the blocked task, so awaiting it before this release would never end.
    busy.release();
    await(wiped);
    nothingOfAliceIn(first);

    // Where the wipe cannot be noted on the disk, it is done before the caller goes on.
    restartAs("alice");
    fill();
    // A folder under the name of the note keeps the file from being made.
    ASSERT_TRUE(QDir().mkpath(file() + ".wipe"));
    const auto unnoted = databaseServiceProvider().clear();
    // Copied before the task is awaited: with no note to rely on, the records must be gone when
    // clear() returns.
    const auto second = crashCopy("unnoted");
    await(unnoted);
    nothingOfAliceIn(second);

    // Where the records cannot be deleted, as on a full disk, they go with the database's files, and the
    // store goes on afresh.
    ASSERT_TRUE(QDir(file() + ".wipe").removeRecursively());
    restartAs("alice");
    fill();
    // Aborts every deletion of a message, so the wipe cannot succeed row by row.
    execute("CREATE TRIGGER Stuck BEFORE DELETE ON MessageModel BEGIN SELECT RAISE(ABORT, 'no room'); END");
    ASSERT_TRUE(QDir().mkpath(file() + ".wipe"));
    await(databaseServiceProvider().clear());
    nothingOfAliceIn(crashCopy("undeletable"));
    messages().putAll({message(1, "chat", "a fresh start")});
    EXPECT_THAT(ids(messages().recent("chat")), ElementsAre("1"));
}

} // namespace
} // namespace jorvex
