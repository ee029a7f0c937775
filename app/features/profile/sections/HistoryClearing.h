#pragma once

#include "core/async/Task.h"
#include "core/network/ServerMessages.h"

#include <QObject>

namespace jorvex {

/// Clears a conversation's history on the server, for the viewer alone or, in a private chat, for both
/// sides; then the stored rows, whether or not the conversation is open, so that neither a later opening,
/// an offline start nor the search brings them back. It says in the message bar how it went.
class HistoryClearing : public QObject {
    Q_OBJECT

public:
    /// What the message bar says of each outcome.
    struct Wording {
        QString cleared;
        /// When the server could not be reached or the stored rows could not be cleared.
        QString failed;
        /// Stands in for a refusal whose text cannot be shown.
        FallbackTexts refused;
    };

    using QObject::QObject;

    /// True once the server has cleared it and the stored rows are gone.
    Task<bool> clear(QString chatId, bool forBoth);
    Task<bool> clear(QString chatId, bool forBoth, Wording wording);
};

} // namespace jorvex
