/*
 * Offers the built-in site address only in its plain https form, and passes shared text to
 * whatever handles mailto links, with a translated snack bar when the desktop cannot open one.
 */
#include "shared/views/text/ProductShare.h"

#include "core/i18n/AppLanguage.h"
#include "core/router/AppSnackBar.h"
#include "core/utils/BuildInfo.h"

#include <QDesktopServices>

namespace jorvex {

std::optional<QUrl> productDownloadUri()
{
    const QUrl site(buildInfo::siteOrigin());
    const bool isPlain = site.scheme() == "https" && !site.host().isEmpty() && site.userInfo().isEmpty() &&
                         !site.hasFragment();
    return isPlain ? std::optional(site) : std::nullopt;
}

void shareProductText(const QString& text)
{
    // Percent-encoding keeps a & or # in the text from ending the body early: "a&b" travels as
    // "a%26b".
    if (!QDesktopServices::openUrl(QUrl::fromEncoded("mailto:?body=" + QUrl::toPercentEncoding(text))))
        AppSnackBar::plain(pickText("无法打开分享，请稍后重试", "無法開啟分享，請稍後重試",
                                    "Unable to open sharing. Please try again."));
}

} // namespace jorvex
