#include "features/auth/agreement/AgreementPageState.h"

#include "core/i18n/AppLanguage.h"
#include "core/i18n/AppLocalizations.h"
#include "core/network/ServerMessages.h"

namespace jorvex {

QString AgreementPageState::title() const
{
    if (!title_.isEmpty())
        return title_;
    return isPrivacyPolicy() ? localized("privacy_policy") : localized("user_agreement");
}

Task<> AgreementPageState::loadAgreement()
{
    loading_ = true;
    error_.clear();
    emit changed();

    const auto response = co_await api_.get(
        isPrivacyPolicy() ? ApiPath("app/privacy-policy") : ApiPath("app/user-agreement"), {.fresh = true});
    try {
        if (response.isSuccess() && response.hasData()) {
            content_ = response.data["content"].string();
            title_ = response.data["title"].string();
        } else {
            error_ = localizeServerMessage(response.message, {"加载失败", "載入失敗", "Load failed"});
        }
    } catch (const JsonError&) {
        error_ = pickText("网络错误，请稍后重试", "網路錯誤，請稍後重試",
                          "Network error. Please try again later.");
    }
    loading_ = false;
    emit changed();
}

} // namespace jorvex
