#pragma once

#include "core/router/Features.h"

namespace jorvex {

/// A feature that the build found by its file name: app/features/**/<name>Feature.cpp.
struct FeatureEntry {
    QString name;
    int rank;
    void (*registerFeature)(Features&);
};

/// Every feature, in the order in which it registers: by rank, then by name.
const QList<FeatureEntry>& featureEntries();

/// Registers the session's own services, then every feature.
void registerFeatures(Features& features);

} // namespace jorvex
