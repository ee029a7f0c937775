#include "core/services/storage/OwedWipe.h"

#include "core/utils/Files.h"

#include <QCryptographicHash>
#include <QFile>

namespace jorvex {
namespace {

constexpr QByteArrayView everyRecord = "A wipe of every record is owed.\n";
constexpr QByteArrayView oneAccount = "A wipe of the records of one account is owed:\n";

QByteArray digestOf(const QString& account)
{
    return QCryptographicHash::hash(account.toUtf8(), QCryptographicHash::Sha256).toHex();
}

} // namespace

bool OwedWipe::note(const QString& account)
{
    const std::lock_guard lock(mutex_);
    ++waiting_;
    // On a full disk an empty note still fits, for it takes no room; it owes the wipe of every record.
    return writeDurably(path_, account.isEmpty() ? everyRecord.toByteArray()
                                                 : oneAccount.toByteArray() + digestOf(account) + '\n') ||
           emptyDurably(path_);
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

bool OwedWipe::isOwedTo(const QString& owner) const
{
    const std::lock_guard lock(mutex_);
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const auto lines = file.readAll().split('\n');
    // An older note, or one that the disk cut short, is owed by every store.
    if (lines.size() < 2 || !lines[0].startsWith(oneAccount.chopped(1)) || lines[1].isEmpty())
        return true;
    // A store without an owner may be one whose wipe ended before its journal was cleared of the records.
    return owner.isEmpty() || lines[1] == digestOf(owner);
}

bool OwedWipe::isOwedByAnother() const
{
    const std::lock_guard lock(mutex_);
    return waiting_ == 0 && QFile::exists(path_);
}

} // namespace jorvex
