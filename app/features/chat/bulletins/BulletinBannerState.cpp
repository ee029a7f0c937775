/*
 * Reads the inbox at the time of the call, so a banner that has changed opens with its present
 * content.
 */
#include "features/chat/bulletins/BulletinBannerState.h"

#include "shared/views/text/Links.h"

namespace jorvex {

void BulletinBannerState::open()
{
    if (hasLink())
        Links::openLink(bulletins_.inbox().bannerLink.toString(QUrl::FullyEncoded));
    else
        router().show(dialogPage("Jorvex.Bulletins/BulletinBannerDialog", {{"text", text()}}));
}

} // namespace jorvex
