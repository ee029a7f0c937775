#include "core/router/Features.h"

#include "core/i18n/AppLanguage.h"
#include "core/services/session/SystemSettingsService.h"
#include "core/services/socket/WebSocketService.h"
#include "domain/chat/summaries/Bulletin.h"

namespace jorvex {
namespace {

/// Throws JsonError for a frame of the wrong shape.
Page announcementDialog(const Json& frame, const QString& displayName)
{
    QStringList images;
    for (const auto& image : frame["images"].items()) {
        if (image.isString())
            images.append(image.string());
    }
    auto dialog = dialogPage(
        "Jorvex.Announcement/AnnouncementDialog",
        {{"title", frame["title"].string(displayName + pickText(" 系统公告", " 系統公告", " Announcement"))},
         {"text", frame["content"].string()},
         {"images", images},
         {"link", bulletinLink(frame["link"]).toString()}});
    dialog.dismissible = false;
    dialog.standsAlone = true;
    return dialog;
}

} // namespace

/// Shows the service's announcements to all its users over whatever screen is open.
void registerAnnouncementFeature(Features& features)
{
    features.onStart("setupAnnouncementHandler", [&router = features.router] {
        webSocketServiceProvider().registerHandler(
            "system_announcement", &router, [&router](const Json& frame) {
                router.show(announcementDialog(frame, systemSettingsProvider().value().displayName()));
            });
    });
}

} // namespace jorvex
