#pragma once

#include <QString>

#include <mutex>

namespace jorvex {

/// A wipe of the store that was asked for and is not done yet, noted in a file beside the database, so that
/// a process that ends first, however it ends, leaves the wipe to the next start. The user's thread notes a
/// wipe and the store's thread does it, so every member may be called from either.
class OwedWipe {
public:
    explicit OwedWipe(QString path) : path_(std::move(path)) {}

    /// Notes one more wipe as owed, and tells whether the note reached the disk.
    [[nodiscard]] bool note();
    /// The store's thread takes up a wipe that note() announced.
    void takeUp();
    /// Every record is gone: the note goes with them, unless a wipe noted since still waits.
    void settle();
    /// Whether a wipe is owed, by this run or by an earlier one.
    bool isOwed() const;

private:
    QString path_;
    mutable std::mutex mutex_;
    /// The wipes noted that the store's thread has not taken up yet.
    int waiting_ = 0;
};

} // namespace jorvex
