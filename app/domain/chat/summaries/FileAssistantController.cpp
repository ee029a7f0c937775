/*
 * Keeps a summary in step with the server through one fetch routine, which either reports a read
 * position or just asks for the summary. markRead() only records the wanted id and requests a
 * refresh; fetch() picks the id up, and apply() compares the answer with the held state to decide
 * which signals go out.
 */
#include "domain/chat/summaries/FileAssistantController.h"

#include "core/services/desktop/alerts/AlertCenter.h"

namespace jorvex {
namespace {

std::unique_ptr<FileAssistantController> makeController(const QString& name)
{
    auto controller = std::make_unique<FileAssistantController>(apiClientProvider(), ApiPath("chat") / name);
    QObject::connect(controller.get(), &FileAssistantController::itemArrived, [] {
        const bool inApp = appLifecycleProvider().state() == AppLifecycleState::resumed;
        emit alertCenterProvider().toneWanted(NotificationType::privateMessage, inApp, false);
    });
    if (!appContainer().accountId().isEmpty())
        controller->follow(webSocketServiceProvider(), appLifecycleProvider());
    return controller;
}

const Family<FileAssistantController> controllers{0s, makeController};

bool isRefusal(qint64 code)
{
    return code >= 400 && code < 500;
}

} // namespace

Lease<FileAssistantController> fileAssistantProvider()
{
    return controllers("file-assistant");
}

Lease<FileAssistantController> selfChatProvider()
{
    return controllers("self-chat");
}

void FileAssistantController::follow(WebSocketService& socket, AppLifecycle& lifecycle)
{
    triggers_.follow(socket, lifecycle, {"file_assistant_changed"}, refresh());
    triggers_.poll(lifecycle);
}

Task<> FileAssistantController::markRead(qint64 id)
{
    // With 10 read and 15 pending, 12 needs no request of its own, while 16 replaces the 15.
    if (id <= state_.readId || id <= pendingReadId_)
        return loop_.idle();
    pendingReadId_ = id;
    return refresh();
}

Task<> FileAssistantController::fetch()
{
    // A copy, because markRead() can raise the pending id while the request is under way.
    const auto readId = pendingReadId_;
    const bool isRead = state_.readId < readId;
    const RequestOptions options{.cancel = cancel_, .repeatable = true, .fresh = true};
    const auto request = isRead ? api_.post(base_ / "read", QJsonObject{{"id", readId}},
                                            &FileAssistantState::fromJson, options)
                                : api_.get(base_ / "summary", &FileAssistantState::fromJson, options);
    const auto response = co_await request;
    if (response.isSuccess() && response.data) {
        apply(*response.data);
    } else if (isRead && isRefusal(response.code)) {
        // A 4xx answer would likely come again, so the id is given up, unless a newer one has
        // replaced it. Other failures keep it for the next fetch.
        if (pendingReadId_ == readId)
            pendingReadId_ = 0;
        refresh();
    }
}

void FileAssistantController::apply(const FileAssistantState& summary)
{
    // Worked out before state_ is replaced, since it needs the old latest id. primed_ keeps the
    // first summary silent, however many unread items it brings.
    const bool hasArrived = primed_ && summary.unreadCount > 0 && summary.latest && !summary.latest->mine &&
                            summary.latest->id > state_.latestId().value_or(0);
    primed_ = true;
    if (summary.latestId() != state_.latestId() || summary.readId != state_.readId ||
        summary.unreadCount != state_.unreadCount) {
        state_ = summary;
        emit changed();
    }
    if (hasArrived)
        emit itemArrived();
}

} // namespace jorvex
