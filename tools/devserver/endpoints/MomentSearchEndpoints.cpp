#include "tools/devserver/endpoints/MomentAccess.h"

namespace jorvex::devserver {
namespace {

constexpr qsizetype longestKeyword = 100;

/// Whether the post says the word, or has a topic that does, "#" or not.
bool mentions(const Moment& moment, const QString& keyword)
{
    const auto topic = keyword.startsWith('#') ? keyword.mid(1) : keyword;
    return moment.content.contains(keyword, Qt::CaseInsensitive) ||
           std::ranges::any_of(moment.topics, [&](const QString& each) {
               return !topic.isEmpty() && each.contains(topic, Qt::CaseInsensitive);
           });
}

/// The posts that the caller may see and that mention the keyword, newest first, one page of them.
Response search(Request& request)
{
    const auto keyword = request.query("keyword").trimmed();
    require(!keyword.isEmpty(), {400, "请输入搜索关键词"});
    require(keyword.size() <= longestKeyword, {400, "搜索关键词过长"});
    QJsonArray rows;
    const auto& all = request.backend.state<Moments>().all;
    for (auto moment = all.crbegin(); moment != all.crend(); ++moment) {
        if (mentions(*moment, keyword) && canSeeMoment(request, *moment, request.userId()))
            rows.append(momentJson(request, *moment));
    }
    return request.page(rows);
}

} // namespace

void addMomentSearchEndpoints(Routes& routes)
{
    routes.get("/moment/search", search);
}

} // namespace jorvex::devserver
