#include "features/auth/register/RegisterPageState.h"

#include "core/i18n/AppLanguage.h"
#include "core/services/media/upload/UploadService.h"
#include "core/utils/Log.h"
#include "shared/crop/Cropping.h"

namespace jorvex {
namespace {

Task<> setPhoto(AuthService* auth, QString path)
{
    const auto userId = auth->userId();
    const auto address = co_await uploadServiceProvider().uploadAvatar(path);
    if (auth->userId() != userId)
        co_return;
    if (address.isEmpty())
        logLine("Register") << "Avatar upload failed: the server stored no file";
    else if (const auto response = co_await auth->updateProfile({.avatar = address}); !response.isSuccess())
        logLine("Register") << "Avatar upload failed:" << response.message;
}

/// The service's task, because the page goes when the session begins and the photo can only follow then.
Task<ApiResponse<>> registerWithPhoto(AuthService* auth, Registration registration, QString photoPath)
{
    const auto response = co_await auth->registerAccount(registration);
    if (response.isSuccess() && !photoPath.isEmpty())
        setPhoto(auth, photoPath);
    co_return response;
}

} // namespace

void RegisterPageState::start()
{
    connect(&entry(), &PageEntry::backRequested, this, &RegisterPageState::goBack);
    connect(this, &RegisterPageState::edited, this, [this] {
        nextAwaitsCheck_ = false;
        usernameCheck_.setName(username);
        showError();
    });
    connect(&sms_, &SmsCode::asking, this, [this] { showError(); });
    connect(&usernameCheck_, &UsernameCheck::changed, this, [this] {
        if (usernameCheck_.availability() != UsernameCheck::Checking &&
            std::exchange(nextAwaitsCheck_, false))
            nextStep();
    });
    // So that the form does not change its shape when the server's answer comes.
    apply(systemSettingsProvider().value());
    loadRegisterSettings();
}

void RegisterPageState::nextStep()
{
    const RegisterForm form = *this;
    const auto objection = usernameCheck_.objection();
    atProfileStep_ = accountStepProblem(form, objection).isEmpty();
    nextAwaitsCheck_ = !atProfileStep_ && usernameCheck_.availability() == UsernameCheck::Checking;
    if (atProfileStep_)
        showError();
    else
        showError([form, objection] { return accountStepProblem(form, objection); });
}

void RegisterPageState::goBack()
{
    if (std::exchange(atProfileStep_, false))
        emit changed();
    else
        router().go("/login");
}

Task<> RegisterPageState::loadRegisterSettings()
{
    apply(co_await systemSettingsServiceProvider().getSettings(true));
}

void RegisterPageState::apply(const SystemSettings& settings)
{
    requireInviteCode_ = settings.requireInviteCode;
    if (std::exchange(registrationMode_, settings.registrationMode) != settings.registrationMode) {
        byPhone = registrationMode_ == "phone";
        atProfileStep_ = false;
        // The refusal that made the settings reload is still worth reading.
        const auto refusal = errorMessage_;
        emit edited();
        errorMessage_ = refusal;
    }
    emit changed();
}

Task<> RegisterPageState::requestCode()
{
    const auto answer = co_await sms_.request(phone, isMainlandPhone, [this](const QString& number) {
        return api_.post("auth/register/send-code", QJsonObject{{"phone", number}});
    });
    if (answer.outcome == SmsCodeAnswer::refusedPhone)
        showError([] {
            return pickText("请输入大陆手机号", "請輸入大陸手機號", "Enter a mainland China phone number");
        });
    else if (answer.outcome == SmsCodeAnswer::failed)
        showError([message = answer.message] {
            return localizeServerMessage(message,
                                         {"发送失败，请重试", "發送失敗，請重試", "Could not send code"});
        });
}

Task<> RegisterPageState::choosePhoto()
{
    try {
        if (const auto path = co_await pickAvatarPhoto(); !path.isEmpty())
            avatarPath_ = path;
        emit changed();
    } catch (const std::runtime_error& error) {
        logLine("Register") << "Photo pick failed:" << error.what();
        showError([] {
            return pickText("无法读取这张图片", "無法讀取這張圖片", "This picture could not be read");
        });
    }
}

Task<> RegisterPageState::submit()
{
    if (isLoading_)
        co_return;
    if (const RegisterForm form = *this; !profileStepProblem(form, requireInviteCode_).isEmpty())
        co_return showError(
            [form, invited = requireInviteCode_] { return profileStepProblem(form, invited); });
    isLoading_ = true;
    showError();
    const auto response =
        co_await registerWithPhoto(&authServiceProvider(), registrationOf(*this), avatarPath_);
    if (response.isSuccess())
        co_return;
    isLoading_ = false;
    if (byPhone)
        atProfileStep_ = false;
    showFixedError(response.message);
    loadRegisterSettings();
}

void RegisterPageState::showError(std::function<QString()> words)
{
    errorMessage_ = std::move(words);
    emit changed();
}

void RegisterPageState::showFixedError(const QString& message)
{
    showError(message.isEmpty() ? std::function<QString()>() : [message] { return message; });
}

} // namespace jorvex
