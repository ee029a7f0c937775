#pragma once

#include "domain/chat/messages/timeline/RowRules.h"

#include <memory>

namespace jorvex {

/// What has happened to a conversation since each of its requests for messages was made. A request holds
/// its watch while it waits, and its answer is applied over what the watch saw, so that a late answer
/// undoes nothing; a watch that nobody holds any more is forgotten.
class RequestWatches {
public:
    struct Interim {
        bool cleared = false;
        QSet<QString> arrivedIds;
        QSet<QString> discardedIds;
        QHash<QString, QList<RowEdit>> amendments;
    };
    using Watch = std::shared_ptr<const Interim>;

    Watch watch();

    void arrived(const QString& id);
    void discarded(const QString& id);
    void amended(const QString& id, const RowEdit& edit);
    void cleared();

private:
    void note(const std::function<void(Interim&)>& change);

    std::vector<std::weak_ptr<Interim>> watches_;
};

} // namespace jorvex
