#pragma once

#include <QByteArray>
#include <QString>

namespace jorvex::sql {
class Connection;
}

// The full-text index of what stored messages say: a text's content, a file's name, a contact card's name.
// It finds any run of three or more characters in any script, ignoring case. Triggers keep it in step with
// every write of the messages' table, so a stored, edited, revoked, burnt or removed message is found, or
// no longer found, as soon as its write is done; deleted and burn-after-read messages are never in it.
//
// The index is keyed by a message's place in time, so that it yields the newest hits first and a page of
// them without looking at the rest. It keeps no copy of the texts: the triggers hand it what to forget. New
// messages wait, unindexed, and go into the index a few hundred at a time, or when a search comes.
namespace jorvex::messageIndex {

/// Creates the index where the store lacks it, and fills it from the messages already stored.
void prepare(sql::Connection& database);

/// Takes the messages stored since the index last took any: a search of the index sees them only then.
void catchUp(sql::Connection& database);

/// Within a write of messages: takes the waiting messages once there are a few hundred of them.
void keepUp(sql::Connection& database);

/// Forgets everything the index holds, for a store that passes to another account. Runs after the messages
/// themselves are gone.
void clear(sql::Connection& database);

/// What a message is found under, as an SQL expression over the row named `row`: NULL for a message that
/// is never found by its text.
QByteArray searchedText(const QByteArray& row);

/// The index's key of the row named `row`, as an SQL expression: its place in time in the high bits, the
/// low bits of its rowid below, so that the keys sort as the messages do, newest last. A place is a
/// millisecond from 1970 to 2091 and a second before and after; a message without a time comes first.
QByteArray keyOf(const QByteArray& row);

/// The condition that the row named `row` is the message of the index's key `key`. Two messages of the same
/// place whose rowids differ by a multiple of 2^21 share a key; both are then offered, and the caller's own
/// comparison of the text tells them apart.
QByteArray isKeyed(const QByteArray& row, const QByteArray& key);

/// Whether the index can answer a search for the term: it knows runs of three characters, and a term with
/// NULs by the runs between them.
bool serves(const QString& term);

/// The index's query for the term: the term as one phrase, so that its quotes, stars and operators are only
/// characters to find, or any system line or call record, whose text only the reader knows. A term with
/// NULs asks for all of its runs that the index knows; what it yields still has to hold the whole term.
QString query(const QString& term);

} // namespace jorvex::messageIndex
