#include "tools/devserver/Routes.h"

namespace jorvex::devserver {
namespace {

constexpr int descriptionLimit = 5000;

struct Report {
    QString reporterId;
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

/// The uuid of the user or group that the report is about.
QString reportedId(const Request& request)
{
    const auto type = request.requiredText("target_type");
    const auto id = request.requiredText("target_id");
    require(type == "user" || type == "group");
    return type == "user" ? request.backend.accounts().user(id).uuid : request.backend.chats().chat(id).uuid;
}

Response report(Request& request)
{
    static const QStringList reasons{"spam", "fake", "violence", "porn", "harassment", "copyright", "other"};
    const Report report{request.userId(), reportedId(request), request.requiredText("reason"),
                        request.text("description"), now()};
    require(reasons.contains(report.reason) && report.description.size() <= descriptionLimit);

    auto& reports = request.backend.state<Reports>().all;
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
