#pragma once

#include "tools/devserver/Backend.h"

namespace jorvex::devserver {

/// One link of the discover tab, as the operator configured it.
struct DiscoveryEntry {
    QString id;
    QString title;
    QString url;
    QString iconUrl;
    STORED_FIELDS(id, title, url, iconUrl)
};

struct Discovery {
    static constexpr auto section = "discovery";
    /// In the order the tab lists them.
    QList<DiscoveryEntry> entries;
    STORED_FIELDS(entries)
};

/// Replaces the discover tab's links, and tells everybody of the change.
void publishDiscovery(Backend& backend, QList<DiscoveryEntry> entries);

} // namespace jorvex::devserver
