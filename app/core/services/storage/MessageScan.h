#pragma once

#include <QStringList>

namespace jorvex::sql {
class Connection;
}

// How a term too short for the full-text index is found: SQLite's own LIKE compares the stored texts, so that
// a message that does not hold the term is left out without being read into a QString. LIKE ignores the case
// of ASCII letters only, and reads a text only up to its first U+0000; what it cannot tell is compared as
// QString compares, ignoring case in every script.
namespace jorvex::messageScan {

/// The index of the messages whose searched text holds a U+0000, for which LIKE cannot tell.
extern const char* const withNuls;

/// Creates what the scan needs where the store lacks it.
void prepare(sql::Connection& database);

/// The condition under which a message is in the index `withNuls`, over the row named `row`.
QByteArray hasNul(const QByteArray& row);

/// LIKE patterns, with '\' as their escape, such that a text without U+0000 holds the term, ignoring case as
/// QString does, exactly when it matches one of them. Empty where LIKE cannot tell: a term with a U+0000, or
/// whose characters have too many spellings in other cases.
QStringList likePatterns(const QString& term);

} // namespace jorvex::messageScan
