/*
 * Loads one owner's pinned rows from the preferences and stores the whole list again at each
 * toggle. The list in memory changes, and changed() is emitted, only after the commit has
 * succeeded.
 */
#include "domain/chat/list/UtilityPins.h"

#include <stdexcept>

namespace jorvex {

const Provider<UtilityPins> utilityPinsProvider{
    Lifetime::account,
    [] { return std::make_unique<UtilityPins>(preferencesProvider(), appContainer().accountId()); }};

// These names are what the preferences hold, so a renamed one would no longer match the pins
// already saved.
QString utilityRowName(InboxUtilityRow row)
{
    return row == InboxUtilityRow::fileAssistant ? "fileAssistant" : "bulletin";
}

UtilityPins::UtilityPins(Preferences& preferences, const QString& owner) : preferences_(preferences)
{
    // Without an owner the key stays empty, and toggle() then returns without effect.
    if (owner.isEmpty())
        return;
    key_ = "utilityPins." + owner;
    for (const auto& name : preferences_.strings(key_).value_or(QStringList())) {
        for (const auto row : {InboxUtilityRow::fileAssistant, InboxUtilityRow::bulletin}) {
            // Drops unknown names and repeats but keeps the stored order: "bulletin", "other",
            // "bulletin" gives a single bulletin row.
            if (utilityRowName(row) == name && !pinned_.contains(row))
                pinned_.append(row);
        }
    }
}

void UtilityPins::toggle(InboxUtilityRow row)
{
    if (key_.isEmpty())
        return;
    auto rows = pinned_;
    if (!rows.removeOne(row))
        rows.append(row);
    write(rows);
    if (!preferences_.commit()) {
        // Otherwise the refused value would reach the disk with the next write that works.
        write(pinned_);
        throw std::runtime_error("Cannot save utility pin");
    }
    pinned_ = rows;
    emit changed();
}

void UtilityPins::write(const QList<InboxUtilityRow>& rows)
{
    QStringList names;
    for (const auto row : rows)
        names.append(utilityRowName(row));
    preferences_.setStrings(key_, names);
}

} // namespace jorvex
