#pragma once

#include "core/utils/Preferences.h"

namespace jorvex {

/// The inbox rows that are no conversation.
enum class InboxUtilityRow { fileAssistant, bulletin };

/// "fileAssistant" or "bulletin".
QString utilityRowName(InboxUtilityRow row);

/// The utility rows that one user has pinned on this device, in the order of pinning.
class UtilityPins : public QObject {
    Q_OBJECT

public:
    UtilityPins(Preferences& preferences, const QString& owner);

    const QList<InboxUtilityRow>& pinned() const { return pinned_; }
    /// Throws std::runtime_error, and changes nothing, when the pins cannot be saved.
    void toggle(InboxUtilityRow row);

signals:
    void changed();

private:
    void write(const QList<InboxUtilityRow>& rows);

    Preferences& preferences_;
    /// Empty when nobody is signed in.
    QString key_;
    QList<InboxUtilityRow> pinned_;
};

extern const Provider<UtilityPins> utilityPinsProvider;

} // namespace jorvex
