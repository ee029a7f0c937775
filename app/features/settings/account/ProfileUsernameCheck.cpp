/*
 * Tracks whether a typed login name is free, as a state that moves from Checking to an answer.
 * Each edit takes a new ticket and restarts the timer; when the timer fires, ask() queries the
 * server and applies the answer only if its ticket and name are still the newest. Results go
 * through set(), which replaces state, message and free name together so they cannot disagree.
 */
#include "features/settings/account/ProfileUsernameCheck.h"

#include "core/network/ServerMessages.h"

namespace jorvex {
namespace {

constexpr Duration typingPause = 500ms;

const FallbackTexts checkFailed{"用户名状态获取失败", "取得使用者名稱狀態失敗",
                                "Failed to check username status."};

} // namespace

QString ProfileUsernameCheck::message() const
{
    return state_ == Taken ? localizeServerMessage(message_, checkFailed) : QString();
}

void ProfileUsernameCheck::set(State state, QString message, QString available)
{
    state_ = state;
    message_ = std::move(message);
    availableName_ = std::move(available);
    emit changed();
}

void ProfileUsernameCheck::edited(const QString& text)
{
    current_ = text.trimmed();
    // Taken before the comparison below, so that returning to the present name also outdates a
    // request already on its way.
    const auto request = requests_.next();
    debounce_.stop();
    if (current_ == initial_)
        return set(Unchanged);
    set(Checking);
    debounce_.once(typingPause, [this, name = current_, request] { ask(name, request); });
}

void ProfileUsernameCheck::settle(const QString& name)
{
    initial_ = name;
    // Runs the check again against the new present name: a field that still holds it becomes
    // Unchanged, while one edited during the save is asked about anew.
    edited(current_);
}

Task<> ProfileUsernameCheck::ask(QString name, Generation::Ticket request)
{
    const auto accepts = [&] { return requests_.isCurrent(request) && current_ == name; };
    if (name.isEmpty()) {
        if (accepts())
            set(Unknown);
        co_return;
    }
    const auto response =
        co_await api_.post("user/check-username", QJsonObject{{"username", name}}, {.repeatable = true});
    if (!accepts())
        co_return;
    // No usable answer says nothing about the name, so it is Unknown and not Taken.
    if (response.code == clientFailureCode)
        co_return set(Unknown);
    if (!response.isSuccess() || response.data.isNull())
        co_return set(Taken, response.message);
    // Only a JSON true counts as free; a missing field or the text "true" gives Taken.
    const bool available = response.data["available"].value() == QJsonValue(true);
    set(available ? Available : Taken, response.data["message"].text(), available ? name : QString());
}

} // namespace jorvex
