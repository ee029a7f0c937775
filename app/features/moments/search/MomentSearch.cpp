/*
 * Reads the posts out of a search reply and supplies the suggested words. A null "list" counts as
 * no results, while one of another type throws, so that a malformed reply is not taken for an
 * empty one.
 */
#include "features/moments/search/MomentSearch.h"

#include "core/i18n/AppLanguage.h"

namespace jorvex {
QList<Moment> momentSearchResults(const Json& data)
{
    if (data.isArray())
        return data.list(&Moment::fromJson);
    if (!data.isObject() || data["list"].isNull())
        return {};
    if (!data["list"].isArray())
        throw JsonError("list is no list");
    return data["list"].list(&Moment::fromJson);
}

QStringList trendingMomentSearches()
{
    return {pickText("科技", "科技", "Tech"),  pickText("生活", "生活", "Life"),
            pickText("音乐", "音樂", "Music"), pickText("旅行", "旅行", "Travel"),
            pickText("美食", "美食", "Food"),  pickText("摄影", "攝影", "Photo")};
}

} // namespace jorvex
