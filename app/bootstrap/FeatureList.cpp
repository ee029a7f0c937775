#include "bootstrap/FeatureList.h"

#include "features/auth/AuthFeature.h"
#include "features/splash/SplashFeature.h"

namespace jorvex {

void registerFeatures(Features& features)
{
    registerSplashFeature(features);
    registerAuthFeature(features);
}

} // namespace jorvex
