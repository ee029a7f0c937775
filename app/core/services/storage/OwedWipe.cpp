#include "core/services/storage/OwedWipe.h"

#include "core/utils/Files.h"

#include <QFile>

namespace jorvex {

bool OwedWipe::note()
{
    const std::lock_guard lock(mutex_);
    ++waiting_;
    return writeDurably(path_, "A wipe of every record is owed.\n");
}

void OwedWipe::takeUp()
{
    const std::lock_guard lock(mutex_);
    waiting_ = std::max(waiting_ - 1, 0);
}

void OwedWipe::settle()
{
    const std::lock_guard lock(mutex_);
    // Should the removal not reach the disk, the next start only wipes an empty store.
    if (waiting_ == 0 && QFile::exists(path_))
        removeDurably(path_);
}

bool OwedWipe::isOwed() const
{
    const std::lock_guard lock(mutex_);
    return QFile::exists(path_);
}

} // namespace jorvex
