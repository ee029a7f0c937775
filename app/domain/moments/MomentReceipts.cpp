#include "domain/moments/MomentReceipts.h"

namespace jorvex {

QString MomentReceipts::key(const QString& state, const MomentNotice& notice)
{
    return "moment.notifications." + state + (notice.isLike() ? ".like" : ".comment");
}

bool MomentReceipts::contains(const QString& state, const MomentNotice& notice) const
{
    return notice.id > 0 && preferences_.integer(key(state, notice)).value_or(0) >= notice.id;
}

bool MomentReceipts::record(const QString& state, const QList<MomentNotice>& notices)
{
    QMap<QString, qint64> highest;
    for (const auto& notice : notices) {
        if (notice.id > 0)
            highest[key(state, notice)] = std::max(highest.value(key(state, notice)), notice.id);
    }
    bool changed = false;
    for (const auto& [name, id] : highest.asKeyValueRange()) {
        if (preferences_.integer(name).value_or(0) < id) {
            preferences_.setInteger(name, id);
            changed = true;
        }
    }
    return !changed || preferences_.commit();
}

} // namespace jorvex
