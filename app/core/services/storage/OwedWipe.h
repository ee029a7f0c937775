#pragma once

#include <QString>

#include <mutex>

namespace jorvex {

/// A wipe of the store that was asked for and is not done yet, noted in a file beside the database, so that
/// a process that ends first, however it ends, leaves the wipe to the next start, and so that a process that
/// cannot open the store leaves it to the one that holds it. The user's thread notes a wipe and the store's
/// thread does it, so every member may be called from either.
class OwedWipe {
public:
    explicit OwedWipe(QString path) : path_(std::move(path)) {}

    /// Notes one more wipe as owed, of the records of that account (of every record, without one, or where
    /// the disk has no room for more than an empty note), and tells whether the note reached the disk. The
    /// note keeps no more of the account than a digest of its id.
    [[nodiscard]] bool note(const QString& account = {});
    /// The store's thread takes up a wipe that note() announced.
    void takeUp();
    /// Every record is gone: the note goes with them, unless a wipe noted since still waits.
    void settle();
    /// Whether a wipe is owed, by this run or by an earlier one.
    bool isOwed() const;
    /// Whether the wipe owed is one of the records of that owner, or of a store without one: a note that
    /// names another account is owed to a store that holds that account's records, which this one does not.
    bool isOwedTo(const QString& owner) const;
    /// A wipe is owed that this process did not note: another process that shares the profile asked it.
    bool isOwedByAnother() const;

private:
    QString path_;
    mutable std::mutex mutex_;
    /// The wipes noted that the store's thread has not taken up yet.
    int waiting_ = 0;
};

} // namespace jorvex
