/*
 * Turns the build's feature list into registrations. Features.inc is included twice with different
 * meanings of FEATURE: first to declare a register function per feature, then to fill the table
 * that pairs it with its name and rank. registerFeatures lets the session's own services register
 * before it walks that table.
 */
#include "bootstrap/FeatureList.h"

#include "core/services/media/MediaService.h"
#include "core/services/wiring/SessionWiring.h"
#include "domain/chat/messages/MessageListNotifier.h"
#include "shared/attachments/ChatAttachment.h"

#include <algorithm>

namespace jorvex {

// The build lists one FEATURE(Name, rank) for each feature that it found.
#define FEATURE(name, rank) void register##name##Feature(Features&);
#include "bootstrap/Features.inc"
#undef FEATURE

namespace {

void registerServices(Features& features)
{
    features.onStart("startMediaServices", startMediaServices);
    features.onStart("sweepAttachments", sweepAttachments);
    features.onAccountOpened("startMessageSync", startMessageSync);
    features.onStart("wireSessionServices", [] { sessionWiringProvider(); });
}

} // namespace

const QList<FeatureEntry>& featureEntries()
{
    static const QList<FeatureEntry> entries = [] {
        QList<FeatureEntry> found{
#define FEATURE(name, rank) {#name, rank, register##name##Feature},
#include "bootstrap/Features.inc"
#undef FEATURE
        };
        // The name settles equal ranks, so the order of lines in Features.inc never matters: (b,
        // 1), (a, 1), (c, 0) becomes c, a, b.
        std::ranges::sort(found, [](const FeatureEntry& a, const FeatureEntry& b) {
            return std::tie(a.rank, a.name) < std::tie(b.rank, b.name);
        });
        return found;
    }();
    return entries;
}

void registerFeatures(Features& features)
{
    registerServices(features);
    for (const auto& feature : featureEntries())
        feature.registerFeature(features);
}

} // namespace jorvex
