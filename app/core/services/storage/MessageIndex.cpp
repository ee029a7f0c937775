#include "core/services/storage/MessageIndex.h"

#include "core/services/storage/Records.h"
#include "core/services/storage/Sql.h"

namespace jorvex::messageIndex {

QByteArray searchedText(const QByteArray& row)
{
    return "CASE WHEN " + row + ".isDeleted OR " + row + ".burnAfterRead THEN NULL WHEN " + row +
           ".type = " + QByteArray::number(int(MsgType::text)) + " THEN " + row + ".content WHEN " + row +
           ".type = " + QByteArray::number(int(MsgType::file)) + " THEN " + row + ".fileName WHEN " + row +
           ".type = " + QByteArray::number(int(MsgType::contact)) + " THEN " + row + ".contactName END";
}

namespace {

/// Indexes the row, unless it is never found by its text.
QByteArray added(const QByteArray& row)
{
    return "INSERT INTO MessageText (rowid, body) SELECT " + row + ".rowid, " + searchedText(row) +
           " WHERE " + searchedText(row) + " IS NOT NULL;";
}

} // namespace

void prepare(sql::Connection& database)
{
    const bool existed = database.query("SELECT 1 FROM sqlite_master WHERE name = 'MessageText'").step();
    database.execute("CREATE VIRTUAL TABLE IF NOT EXISTS MessageText USING fts5(body, tokenize = 'trigram')");
    // A REPLACE deletes the row it replaces, which the triggers hear of only with recursive triggers.
    database.execute("CREATE TRIGGER IF NOT EXISTS MessageText_added AFTER INSERT ON MessageModel BEGIN " +
                     added("new") + " END");
    database.execute("CREATE TRIGGER IF NOT EXISTS MessageText_removed AFTER DELETE ON MessageModel BEGIN "
                     "DELETE FROM MessageText WHERE rowid = old.rowid; END");
    database.execute("CREATE TRIGGER IF NOT EXISTS MessageText_changed AFTER UPDATE ON MessageModel BEGIN "
                     "DELETE FROM MessageText WHERE rowid = old.rowid; " +
                     added("new") + " END");
    if (!existed) {
        database.execute("INSERT INTO MessageText (rowid, body) SELECT rowid, " +
                         searchedText("MessageModel") + " FROM MessageModel WHERE " +
                         searchedText("MessageModel") + " IS NOT NULL");
    }
}

void clear(sql::Connection& database)
{
    database.execute("DELETE FROM MessageText");
    // Merging drops the deleted entries from the index's own pages as well.
    database.execute("INSERT INTO MessageText (MessageText) VALUES ('optimize')");
}

bool serves(const QString& term)
{
    return term.toUcs4().size() >= 3;
}

QString phrase(const QString& term)
{
    return '"' + QString(term).replace('"', "\"\"") + '"';
}

} // namespace jorvex::messageIndex
