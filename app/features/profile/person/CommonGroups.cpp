/*
 * Fetches the groups shared with one person, keeps them as raw JSON and shapes them into view rows
 * only when rows() is called.
 */
#include "features/profile/person/CommonGroups.h"

#include "core/i18n/AppLocalizations.h"
#include "core/network/ApiClient.h"
#include "core/network/ApiConfig.h"
#include "core/utils/Log.h"
#include "features/profile/ProfileRules.h"

namespace jorvex {

Task<> CommonGroups::load(QString userId)
{
    const auto response =
        co_await apiClientProvider().get(ApiPath("user") / userId / "common-groups", {.fresh = true});
    if (response.isSuccess() && response.hasData()) {
        guarded("UserProfile", "Common groups", [&] {
            const auto groups = response.data["groups"];
            // Anything but an array under "groups" counts as no groups.
            groups_ = groups.isArray() ? groups.list(&Json::object) : QList<QJsonObject>();
        });
    }
    // Reached after a failed request as well; otherwise the page would go on ignoring taps on the
    // groups.
    loading_ = false;
    emit changed();
}

QVariantList CommonGroups::rows() const
{
    QVariantList rows;
    for (const auto& group : groups_) {
        // Going through a variant accepts numbers too: 42 becomes "42", where toString() on the
        // JSON value itself would give an empty string.
        const auto name = group["name"].toVariant().toString().trimmed();
        rows.append(QVariantMap{{"id", group["id"].toVariant().toString()},
                                {"name", name.isEmpty() ? localized("chat_kind_group") : name},
                                {"avatar", ApiConfig::getMediaUrl(group["avatar"].toString())},
                                {"members", commonGroupMembers(group["member_count"].toInteger())},
                                {"isChannel", group["type"].toVariant().toString() == "3"}});
    }
    return rows;
}

} // namespace jorvex
