#pragma once

#include "core/router/Router.h"

/// Where a feature stands in the start-up order, declared in its <Name>Feature.cpp for the build to read.
/// Lower ranks register first, features of one rank by name; a feature that declares none has rank 50.
#define JORVEX_FEATURE_RANK(rank) static_assert((rank) >= 0, "a feature's rank is a whole number")

namespace jorvex {

/// What a feature's one `register…Feature(Features&)` function fills in. The build finds the function by the
/// name of its file, app/features/**/<Name>Feature.cpp. Every step runs in its own guard,
/// in the order of registration, so one that fails costs only itself and a line in the log.
struct Features {
    struct Step {
        QString name;
        std::function<void()> run;
    };

    void onStart(const QString& name, std::function<void()> run)
    {
        startSteps.append({name, std::move(run)});
    }
    void afterFirstFrame(const QString& name, std::function<void()> run)
    {
        firstFrameSteps.append({name, std::move(run)});
    }
    /// Runs whenever a user has signed in: the place to wake the account's services that listen to events.
    void onAccountOpened(const QString& name, std::function<void()> run)
    {
        accountSteps.append({name, std::move(run)});
    }

    Router& router;
    QQmlEngine& engine;
    /// Views that float over every page, lowest first, such as "Jorvex.Call/CallOverlay".
    QStringList overlays;

    QList<Step> startSteps;
    QList<Step> firstFrameSteps;
    QList<Step> accountSteps;
};

} // namespace jorvex
