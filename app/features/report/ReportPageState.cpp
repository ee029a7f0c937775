/*
 * Sends a report and turns the outcome into a message. submit() checks the input and starts
 * submitReport(), which posts the page's arguments with the chosen reason. submitting_ is set for
 * the length of the request and keeps a second one from starting. Success closes the page; a
 * refusal leaves it open for another try.
 */
#include "features/report/ReportPageState.h"

#include "core/i18n/AppLanguage.h"
#include "core/network/ApiClient.h"
#include "core/network/ServerMessages.h"
#include "core/router/AppSnackBar.h"

namespace jorvex {
namespace {

// A repeated report is recognised only by the wording of the server's message, in Chinese or, in
// any letter case, in English. If that wording changes, the message takes the general path below.
QString refusalText(const QString& serverMessage)
{
    if (serverMessage.contains(u"已举报") || serverMessage.contains("already reported", Qt::CaseInsensitive))
        return pickText("您已举报过该内容，请等待处理", "您已檢舉過此內容，請等待處理",
                        "You have already reported this content. Please wait for review.");
    return localizeServerMessage(
        serverMessage, {"提交失败，请重试", "提交失敗，請重試", "Submission failed. Please try again."});
}

} // namespace

Page reportPage(const QString& targetId, const QString& targetType, const QString& name)
{
    return {"Jorvex.Report/ReportPage", {{"targetId", targetId}, {"targetType", targetType}, {"name", name}}};
}

void ReportPageState::submit(const QString& description)
{
    // The missing reason is reported even while a request runs; a repeated submit with a reason is
    // dropped silently.
    if (reason_.isEmpty())
        AppSnackBar::plain(pickText("请选择举报原因", "請選擇檢舉原因", "Please select a report reason"));
    else if (!submitting_)
        submitReport(description.trimmed());
}

Task<> ReportPageState::submitReport(QString description)
{
    // Set before the first suspension, so that a second call of submit() already finds it.
    submitting_ = true;
    emit changed();
    const auto response =
        co_await apiClientProvider().post("report", QJsonObject{{"target_id", argument("targetId")},
                                                                {"target_type", argument("targetType")},
                                                                {"reason", reason_},
                                                                {"description", description}});
    // Cleared before the response is judged, so that a refusal does not leave the page locked. The
    // reason stays chosen as well.
    submitting_ = false;
    emit changed();
    if (!response.isSuccess()) {
        AppSnackBar::plain(refusalText(response.message));
        co_return;
    }
    close();
    AppSnackBar::plain(pickText("举报已提交，我们会尽快处理", "檢舉已提交，我們會盡快處理",
                                "Report submitted. We will review it as soon as possible."));
}

} // namespace jorvex
