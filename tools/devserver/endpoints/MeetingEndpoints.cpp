#include "tools/devserver/Routes.h"
#include "tools/devserver/model/Meetings.h"

namespace jorvex::devserver {
namespace {

Response activeMeeting(Request& request)
{
    request.member();
    for (const auto& meeting : request.backend.state<Meetings>().all) {
        if (!meeting.active || meeting.chatId != request.query("chat_id"))
            continue;
        const auto& host = request.backend.accounts().user(meeting.hostId);
        return QJsonObject{
            {"has_active", true},           {"meeting_id", meeting.id},
            {"chat_id", meeting.chatId},    {"title", meeting.title},
            {"meeting_type", meeting.type}, {"start_time", meeting.startTime.toUTC().toString(Qt::ISODate)},
            {"host_user_id", host.uuid},    {"host_name", host.nickname},
            {"host_avatar", host.avatar}};
    }
    return QJsonObject{{"has_active", false}};
}

} // namespace

Meeting& startMeeting(Backend& backend, const QString& chatId, const QString& hostId, const QString& title)
{
    return backend.state<Meetings>().all.emplace_back(
        Meeting{.id = newSecret(), .chatId = chatId, .hostId = hostId, .title = title, .startTime = now()});
}

void addMeetingEndpoints(Routes& routes)
{
    routes.get("/meeting/active", activeMeeting);
}

} // namespace jorvex::devserver
