#include "features/settings/account/AccountFeature.h"

namespace jorvex {

void registerAccountFeature(Features& features)
{
    features.router.add("/settings/edit-profile", Page{"Jorvex.Settings/EditProfilePage"});
}

} // namespace jorvex
