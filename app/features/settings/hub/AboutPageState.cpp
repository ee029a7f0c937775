/*
 * Takes the running package's version once, when the page starts, and answers the view from that
 * stored value; without one, the view gets a text for an unknown version.
 */
#include "features/settings/hub/AboutPageState.h"

#include "core/i18n/AppLanguage.h"
#include "core/services/session/SystemSettings.h"
#include "core/utils/BuildInfo.h"
#include "features/settings/about/AboutState.h"
#include "shared/views/text/ProductShare.h"

namespace jorvex {

std::optional<QString> aboutPageVersion(const QString& version, const QString& buildNumber)
{
    // A version of nothing but spaces counts as none, so hasFailed() turns true; a blank build
    // number does not stop the line.
    if (version.trimmed().isEmpty())
        return std::nullopt;
    return aboutVersionLine(version.trimmed(), buildNumber.trimmed());
}

void AboutPageState::start()
{
    version_ = aboutPageVersion(buildInfo::version(), buildInfo::buildNumber());
}

QString AboutPageState::versionLine() const
{
    return version_.value_or(pickText("版本未知", "版本未知", "Unknown version"));
}

QString AboutPageState::productName()
{
    return defaultAppDisplayName();
}

void AboutPageState::share(const QString& name)
{
    shareProductText(name + '\n' + buildInfo::siteOrigin());
}

} // namespace jorvex
