#include "bootstrap/FeatureList.h"

#include "core/services/wiring/SessionWiring.h"
#include "features/auth/AuthFeature.h"
#include "features/splash/SplashFeature.h"

namespace jorvex {
namespace {

void registerSessionWiring(Features& features)
{
    features.onStart("wireSessionServices", [&router = features.router] {
        QObject::connect(&sessionWiringProvider(), &SessionWiring::phoneBindingRequired, &router, [&router] {
            if (router.location() != "/bind-phone")
                router.go("/bind-phone");
        });
    });
}

} // namespace

void registerFeatures(Features& features)
{
    registerSessionWiring(features);
    registerSplashFeature(features);
    registerAuthFeature(features);
}

} // namespace jorvex
