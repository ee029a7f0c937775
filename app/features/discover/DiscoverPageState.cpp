/*
 * Shows the shared discover links as rows and opens the one chosen. Each change of the source
 * rebuilds the rows through publish(), while open() looks the id up in the source itself.
 */
#include "features/discover/DiscoverPageState.h"

#include "core/i18n/AppLocalizations.h"
#include "core/router/AppSnackBar.h"
#include "shared/views/text/Links.h"

namespace jorvex {

void DiscoverPageState::start()
{
    connect(&source_, &DiscoverEntries::changed, this, &DiscoverPageState::publish);
    source_.ensureLoaded();
    // Links loaded earlier cause no new signal, so they are published here.
    publish();
}

void DiscoverPageState::publish()
{
    // Two entries of one id share a row's key; the later one gives way.
    QList<DiscoverEntry> rows;
    QSet<QString> seen;
    for (const auto& entry : source_.entries()) {
        if (!seen.contains(entry.id)) {
            seen.insert(entry.id);
            rows.append(entry);
        }
    }
    rows_.assign(rows);
    emit changed();
}

void DiscoverPageState::open(const QString& id)
{
    // Finds the first entry with the id, which is the same one publish() kept as the row.
    const auto found = std::ranges::find(source_.entries(), id, &DiscoverEntry::id);
    if (found == source_.entries().end())
        return;
    if (!found->opens()) {
        qWarning().noquote() << "[Discover] Refused a link that is not https";
        AppSnackBar::error(localized("link_open_failed"));
        return;
    }
    Links::openLink(found->url);
}

} // namespace jorvex
