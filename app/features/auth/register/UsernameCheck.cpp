#include "features/auth/register/UsernameCheck.h"

#include "core/i18n/AppLanguage.h"
#include "core/network/ServerMessages.h"
#include "features/auth/login/LoginRules.h"

namespace jorvex {
namespace {

constexpr Duration typingPause = 500ms;

} // namespace

QString UsernameCheck::objection() const
{
    if (availability_ == Checking)
        return pickText("正在检查用户名可用性...", "正在檢查用戶名可用性...",
                        "Checking username availability...");
    if (availability_ == Refused)
        return localizeServerMessage(serverMessage_, {"用户名状态获取失败", "取得使用者名稱狀態失敗",
                                                      "Failed to check username status."});
    return {};
}

void UsernameCheck::setName(const QString& name)
{
    if (std::exchange(name_, name.trimmed()) == name.trimmed())
        return;
    edits_.next();
    debounce_.stop();
    availability_ = name_.size() < shortestLoginName ? Unknown : Checking;
    if (availability_ == Checking)
        debounce_.once(typingPause, [this] { ask(); });
    emit changed();
}

Task<> UsernameCheck::ask()
{
    const auto edit = edits_.current();
    const auto response =
        co_await api_.post("auth/check-username", QJsonObject{{"username", name_}}, {.repeatable = true});
    if (!edits_.isCurrent(edit))
        co_return;
    if (response.isSuccess() && response.data.isObject())
        availability_ = response.data["available"].isTrue() ? Available : Refused;
    else
        availability_ = Unknown;
    serverMessage_ = response.data["message"].text();
    emit changed();
}

} // namespace jorvex
