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
namespace jorvex::messageIndex {

/// Creates the index where the store lacks it, and fills it from the messages already stored.
void prepare(sql::Connection& database);

/// Forgets everything the index holds, for a store that passes to another account.
void clear(sql::Connection& database);

/// What a message is found under, as an SQL expression over the row named `row`: NULL for a message that
/// is never found by its text.
QByteArray searchedText(const QByteArray& row);

/// Whether the index can answer a search for the term: it knows runs of three characters.
bool serves(const QString& term);

/// The term as one phrase of the index's query language, so that its quotes, stars and operators are
/// only characters to find.
QString phrase(const QString& term);

} // namespace jorvex::messageIndex
