#include "core/services/storage/MessageIndex.h"

#include "core/services/storage/Records.h"
#include "core/services/storage/Sql.h"

#include <limits>

namespace jorvex::messageIndex {
namespace {

/// How many low bits of the key come from the rowid; the place in time takes the 42 above them.
constexpr int rowBits = 21;
constexpr qint64 rowMask = (qint64(1) << rowBits) - 1;
/// The places in time: 0 for a message with none; then the seconds before 1970, the earliest sharing the
/// first place; then every millisecond up to the end of 2091; then the seconds after, the latest sharing
/// the last place. So every message has a place, and the places sort as the times do.
constexpr qint64 lastPlace = (qint64(1) << (63 - rowBits)) - 1;
constexpr qint64 secondPlaces = qint64(1) << 38;
constexpr qint64 exactSpan = lastPlace - 2 * secondPlaces;
constexpr qint64 firstExact = secondPlaces + 1;
constexpr qint64 firstLater = firstExact + exactSpan;
/// Which reckoning of the keys an index was built with.
constexpr int keysVersion = 2;

/// What the index holds for every system line and call record: three characters of a private-use code point,
/// which no text to find is made of.
const QString readerMarker(3, QChar(0xE000));

QByteArray number(qint64 value)
{
    return QByteArray::number(value);
}

/// What the row is indexed under: its searched text, or the marker for a line that the reader words. The
/// index would read a text only up to its first NUL, so it is given a space there.
QByteArray indexedText(const QByteArray& row)
{
    return "CASE WHEN " + row + ".isDeleted OR " + row + ".burnAfterRead THEN NULL WHEN " + row +
           ".type IN (" + number(int(MsgType::system)) + ", " + number(int(MsgType::call)) + ") THEN '" +
           readerMarker.toUtf8() + "' ELSE withoutNuls(" + searchedText(row) + ") END";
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
    const auto time = row + ".createdAt";
    const auto place = "CASE WHEN " + time + " IS NULL THEN 0 WHEN " + time + " < 0 THEN " +
                       number(secondPlaces) + " - min((-1 - " + time + ") / 1000, " +
                       number(secondPlaces - 1) + ") WHEN " + time + " < " + number(exactSpan) + " THEN " +
                       number(firstExact) + " + " + time + " ELSE " + number(firstLater) + " + min((" + time +
                       " - " + number(exactSpan) + ") / 1000, " + number(secondPlaces - 1) + ") END";
    return "((" + place + ") << " + number(rowBits) + " | (" + row + ".rowid & " + number(rowMask) + "))";
}

QByteArray isKeyed(const QByteArray& row, const QByteArray& key)
{
    // The times that the key's place stands for, read through the index of the messages' times.
    const auto place = "(" + key + " >> " + number(rowBits) + ")";
    const auto earliest = "CASE WHEN " + place + " = 0 THEN NULL WHEN " + place + " = 1 THEN " +
                          number(std::numeric_limits<qint64>::min()) + " WHEN " + place +
                          " <= " + number(secondPlaces) + " THEN -1000 * (" + number(secondPlaces + 1) +
                          " - " + place + ") WHEN " + place + " < " + number(firstLater) + " THEN " + place +
                          " - " + number(firstExact) + " ELSE " + number(exactSpan) + " + 1000 * (" + place +
                          " - " + number(firstLater) + ") END";
    const auto latest = "CASE WHEN " + place + " = 0 THEN NULL WHEN " + place +
                        " <= " + number(secondPlaces) + " THEN -1 - 1000 * (" + number(secondPlaces) + " - " +
                        place + ") WHEN " + place + " < " + number(firstLater) + " THEN " + place + " - " +
                        number(firstExact) + " WHEN " + place + " = " + number(lastPlace) + " THEN " +
                        number(std::numeric_limits<qint64>::max()) + " ELSE " + number(exactSpan) +
                        " + 1000 * (" + place + " - " + number(firstLater) + ") + 999 END";
    return "(" + row + ".createdAt BETWEEN " + earliest + " AND " + latest + " OR (" + place + " = 0 AND " +
           row + ".createdAt IS NULL)) AND (" + row + ".rowid & " + number(rowMask) + ") = (" + key + " & " +
           number(rowMask) + ")";
}

void prepare(sql::Connection& database)
{
    // An earlier index kept a copy of the texts under the messages' rowids; it goes, and this one is built.
    database.execute("DROP TRIGGER IF EXISTS MessageText_added");
    database.execute("DROP TRIGGER IF EXISTS MessageText_removed");
    database.execute("DROP TRIGGER IF EXISTS MessageText_changed");
    database.execute("DROP TABLE IF EXISTS MessageText");
    // One whose keys are reckoned otherwise goes too: it cannot be told to forget what it holds.
    if (!database
             .query("SELECT 1 FROM pragma_table_info('MessageSearchMark') WHERE name = 'keys' AND "
                    "dflt_value = ?",
                    QString::number(keysVersion))
             .step()) {
        database.execute("DROP TRIGGER IF EXISTS MessageSearch_removed");
        database.execute("DROP TRIGGER IF EXISTS MessageSearch_changed");
        database.execute("DROP TABLE IF EXISTS MessageSearch");
        database.execute("DROP TABLE IF EXISTS MessageSearchMark");
    }

    const bool existed = database.query("SELECT 1 FROM sqlite_master WHERE name = 'MessageSearch'").step();
    // Without a copy of the texts or their lengths, storing a message writes little beyond the index itself.
    database.execute("CREATE VIRTUAL TABLE IF NOT EXISTS MessageSearch USING fts5(body, content = '', "
                     "columnsize = 0, tokenize = 'trigram')");
    database.execute("CREATE TABLE IF NOT EXISTS MessageSearchMark (upTo INTEGER NOT NULL, keys INTEGER "
                     "NOT NULL DEFAULT " +
                     number(keysVersion) + ")");
    if (!existed) {
        database.execute("DELETE FROM MessageSearchMark");
        database.execute("INSERT INTO MessageSearchMark (upTo) VALUES (0)");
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

namespace {

/// The runs of the term that the index can look up: those between its NULs, which its queries cannot hold,
/// that are three characters or longer.
QStringList lookedUp(const QString& term)
{
    auto runs = term.split(QChar(0));
    runs.removeIf([](const QString& run) { return !serves(run); });
    return runs;
}

} // namespace

bool serves(const QString& term)
{
    if (term.contains(QChar(0)))
        return !lookedUp(term).isEmpty();
    return term.toUcs4().size() >= 3;
}

QString query(const QString& term)
{
    QStringList phrases;
    for (const auto& run : lookedUp(term))
        phrases.append('"' + QString(run).replace('"', "\"\"") + '"');
    return '(' + phrases.join(" AND ") + ") OR \"" + readerMarker + '"';
}

} // namespace jorvex::messageIndex
