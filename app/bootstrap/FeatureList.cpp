#include "bootstrap/FeatureList.h"

#include "core/services/media/MediaService.h"
#include "core/services/wiring/SessionWiring.h"
#include "features/announcement/AnnouncementFeature.h"
#include "features/auth/AuthFeature.h"
#include "features/chat/conversation/ConversationFeature.h"
#include "features/chat/inbox/InboxFeature.h"
#include "features/chat/messages/MessageListNotifier.h"
#include "features/desktop/DesktopFeature.h"
#include "features/home/HomeFeature.h"
#include "features/meeting/MeetingFeature.h"
#include "features/settings/SettingsFeature.h"
#include "features/splash/SplashFeature.h"
#include "shared/attachments/ChatAttachment.h"

namespace jorvex {
namespace {

void registerServices(Features& features)
{
    features.onStart("startMediaServices", startMediaServices);
    features.onStart("sweepAttachments", sweepAttachments);
    features.onAccountOpened("startMessageSync", startMessageSync);
    features.onStart("wireSessionServices", [] { sessionWiringProvider(); });
}

} // namespace

void registerFeatures(Features& features)
{
    registerServices(features);
    registerDesktopFeature(features);
    registerSplashFeature(features);
    registerAuthFeature(features);
    registerSettingsFeature(features);
    registerAnnouncementFeature(features);
    registerMeetingFeature(features);
    registerConversationFeature(features);
    registerHomeFeature(features);
    registerInboxFeature(features);
}

} // namespace jorvex
