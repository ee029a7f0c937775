#include "core/services/storage/MessageIndex.h"

#include "core/services/storage/Records.h"
#include "core/services/storage/Sql.h"

namespace jorvex::messageIndex {
namespace {

/// How many low bits of the key come from the rowid; the time takes the 42 above them, up to the year 2109.
constexpr int rowBits = 21;
constexpr qint64 latestTime = (qint64(1) << (63 - rowBits)) - 2;

/// What the index holds for every system line and call record: three characters of a private-use code point,
/// which no text to find is made of.
const QString readerMarker(3, QChar(0xE000));

QByteArray number(qint64 value)
{
    return QByteArray::number(value);
}

/// What the row is indexed under: its searched text, or the marker for a line that the reader words.
QByteArray indexedText(const QByteArray& row)
{
    return "CASE WHEN " + row + ".isDeleted OR " + row + ".burnAfterRead THEN NULL WHEN " + row +
           ".type IN (" + number(int(MsgType::system)) + ", " + number(int(MsgType::call)) + ") THEN '" +
           readerMarker.toUtf8() + "' ELSE " + searchedText(row) + " END";
}

/// How many stored messages may wait, at most, before the index takes them: taking each as it is stored
/// would write a segment of the index for every message of a burst.
constexpr int waitingLimit = 256;

/// The rowid up to which every message has been offered to the index. A message is stored under a rowid
/// above every other, so those above it are the ones that wait.
const QByteArray indexedUpTo = "(SELECT upTo FROM MessageSearchMark)";

QByteArray added(const QByteArray& row)
{
    return "INSERT INTO MessageSearch (rowid, body) SELECT " + keyOf(row) + ", " + indexedText(row) +
           " WHERE " + indexedText(row) + " IS NOT NULL;";
}

/// An index without its own copy of the texts forgets a row only when told exactly what it held, and only
/// if it holds the row: a message that still waits is not in it.
QByteArray removed(const QByteArray& row)
{
    return "INSERT INTO MessageSearch (MessageSearch, rowid, body) SELECT 'delete', " + keyOf(row) + ", " +
           indexedText(row) + " WHERE " + indexedText(row) + " IS NOT NULL AND " + row +
           ".rowid <= " + indexedUpTo + ';';
}

const QByteArray highestRow = "coalesce((SELECT max(rowid) FROM MessageModel), 0)";

/// Offers the waiting messages to the index.
void takeWaiting(sql::Connection& database)
{
    database.execute("INSERT INTO MessageSearch (rowid, body) SELECT " + keyOf("MessageModel") + ", " +
                     indexedText("MessageModel") + " FROM MessageModel WHERE rowid > " + indexedUpTo +
                     " AND " + indexedText("MessageModel") + " IS NOT NULL");
    database.execute("UPDATE MessageSearchMark SET upTo = " + highestRow);
}

} // namespace

QByteArray searchedText(const QByteArray& row)
{
    return "CASE WHEN " + row + ".isDeleted OR " + row + ".burnAfterRead THEN NULL WHEN " + row +
           ".type = " + number(int(MsgType::text)) + " THEN " + row + ".content WHEN " + row +
           ".type = " + number(int(MsgType::file)) + " THEN " + row + ".fileName WHEN " + row +
           ".type = " + number(int(MsgType::contact)) + " THEN " + row + ".contactName END";
}

QByteArray keyOf(const QByteArray& row)
{
    // A time is counted from one below the epoch, so that 0 stands for none; times beyond the range clamp,
    // and their messages are then not found by their key.
    const auto time = "coalesce(max(-1, min(" + number(latestTime) + ", " + row + ".createdAt)) + 1, 0)";
    return "((" + time + " << " + number(rowBits) + ") | (" + row + ".rowid & " +
           number((qint64(1) << rowBits) - 1) + "))";
}

QByteArray isKeyed(const QByteArray& row, const QByteArray& key)
{
    return row + ".createdAt IS nullif(" + key + " >> " + number(rowBits) + ", 0) - 1 AND (" + row +
           ".rowid & " + number((qint64(1) << rowBits) - 1) + ") = (" + key + " & " +
           number((qint64(1) << rowBits) - 1) + ")";
}

void prepare(sql::Connection& database)
{
    // An earlier index kept a copy of the texts under the messages' rowids; it goes, and this one is built.
    database.execute("DROP TRIGGER IF EXISTS MessageText_added");
    database.execute("DROP TRIGGER IF EXISTS MessageText_removed");
    database.execute("DROP TRIGGER IF EXISTS MessageText_changed");
    database.execute("DROP TABLE IF EXISTS MessageText");

    const bool existed = database.query("SELECT 1 FROM sqlite_master WHERE name = 'MessageSearch'").step();
    // Without a copy of the texts or their lengths, storing a message writes little beyond the index itself.
    database.execute("CREATE VIRTUAL TABLE IF NOT EXISTS MessageSearch USING fts5(body, content = '', "
                     "columnsize = 0, tokenize = 'trigram')");
    database.execute("CREATE TABLE IF NOT EXISTS MessageSearchMark (upTo INTEGER NOT NULL)");
    if (!existed) {
        database.execute("DELETE FROM MessageSearchMark");
        database.execute("INSERT INTO MessageSearchMark VALUES (0)");
    }
    // A REPLACE deletes the row it replaces, which the triggers hear of only with recursive triggers. Once
    // the highest rowid is gone the next message takes it again, so the mark comes down to the highest left.
    database.execute(
        "CREATE TRIGGER IF NOT EXISTS MessageSearch_removed AFTER DELETE ON MessageModel BEGIN " +
        removed("old") + " UPDATE MessageSearchMark SET upTo = " + highestRow + " WHERE upTo > " +
        highestRow + "; END");
    database.execute(
        "CREATE TRIGGER IF NOT EXISTS MessageSearch_changed AFTER UPDATE ON MessageModel WHEN old.rowid <= " +
        indexedUpTo + " BEGIN " + removed("old") + ' ' + added("new") + " END");
    if (!existed)
        takeWaiting(database);
}

void catchUp(sql::Connection& database)
{
    database.transaction([&] { takeWaiting(database); });
}

void keepUp(sql::Connection& database)
{
    auto waiting = database.query("SELECT " + highestRow + " - " + indexedUpTo);
    if (waiting.step() && waiting.integer(0).value_or(0) >= waitingLimit)
        takeWaiting(database);
}

void clear(sql::Connection& database)
{
    database.execute("INSERT INTO MessageSearch (MessageSearch) VALUES ('delete-all')");
    database.execute("UPDATE MessageSearchMark SET upTo = " + highestRow);
    // Merging drops what was forgotten from the index's own pages as well.
    database.execute("INSERT INTO MessageSearch (MessageSearch) VALUES ('optimize')");
}

bool serves(const QString& term)
{
    return term.toUcs4().size() >= 3;
}

QString query(const QString& term)
{
    return '"' + QString(term).replace('"', "\"\"") + "\" OR \"" + readerMarker + '"';
}

} // namespace jorvex::messageIndex
