/*
 * Takes reports about users, groups, channels and posts and keeps them in the backend's state. The
 * target is first resolved to one stored id, which both selects the rule for the reason and serves
 * to recognise a repeated report. Nothing is stored until every check has passed.
 */
#include "tools/devserver/Routes.h"
#include "tools/devserver/endpoints/MomentAccess.h"

namespace jorvex::devserver {
namespace {

constexpr int descriptionLimit = 5000;
/// A post is reported in the words that the reporter picked.
constexpr int momentReasonLimit = 64;

struct Report {
    QString reporterId;
    // A uuid, or "moment:" and the post's number, such as "moment:12".
    QString targetId;
    QString reason;
    QString description;
    QDateTime createdAt;
    STORED_FIELDS(reporterId, targetId, reason, description, createdAt)
};

struct Reports {
    static constexpr auto section = "reports";
    QList<Report> all;
    STORED_FIELDS(all)
};

/// The uuid of the user, group or channel that the report is about, or the post that the reporter can see;
/// a chat must be of the kind named.
QString reportedId(Request& request)
{
    static const std::pair<const char*, ChatKind> chatKinds[] = {{"group", ChatKind::group},
                                                                 {"channel", ChatKind::channel}};
    const auto type = request.requiredText("target_type");
    const auto id = request.requiredText("target_id");
    if (type == "user")
        return request.backend.accounts().user(id).uuid;
    if (type == "moment")
        return "moment:" + QString::number(visibleMoment(request, id).id);
    const auto kind =
        std::ranges::find(chatKinds, type, [](const auto& pair) { return QString(pair.first); });
    // An unknown type leaves the search at the end of the table, so this must come before kind is
    // dereferenced.
    require(kind != std::end(chatKinds));
    const auto& chat = request.backend.chats().chat(id);
    require(chat.kind == kind->second);
    return chat.uuid;
}

Response report(Request& request)
{
    static const QStringList reasons{"spam",      "fake",       "violence",      "porn", "harassment",
                                     "copyright", "false_info", "adult_content", "other"};
    const Report report{request.userId(), reportedId(request), request.requiredText("reason"),
                        request.text("description"), now()};
    // The prefix written by reportedId tells posts from the rest. A post takes free words, not
    // blank and at most 64 characters long; other targets take one of the fixed reasons.
    const bool isMoment = report.targetId.startsWith("moment:");
    require((isMoment ? !report.reason.trimmed().isEmpty() && report.reason.size() <= momentReasonLimit
                      : reasons.contains(report.reason)) &&
            report.description.size() <= descriptionLimit);

    auto& reports = request.backend.state<Reports>().all;
    // The reason plays no part: a second report by the same user on the same target is refused
    // even if it gives another reason.
    const auto isSame = [&](const Report& other) {
        return other.reporterId == report.reporterId && other.targetId == report.targetId;
    };
    require(std::ranges::none_of(reports, isSame), {400, "您已举报过该内容，请等待处理"});
    reports.append(report);
    return {};
}

} // namespace

void addReportEndpoints(Routes& routes)
{
    routes.post("/report", report);
}

} // namespace jorvex::devserver
