/*
 * Checks how refusals from the server and failures of strict encryption become text in the current
 * language, and which refusals tell that the encryption mode has changed.
 */
#include "core/services/e2ee/CryptoTexts.h"
#include "core/i18n/AppLanguage.h"
#include "support/Testing.h"

namespace jorvex {
namespace {

using enum CryptoOperation;

TEST(CryptoTexts, TranslateTheServersRefusals)
{
    // The operation matters as well as the text: the refusal about editing signals a mode change
    // for edit, but not for send, though it is translated both times. An unknown text, such as the
    // last, comes back trimmed.
    const struct {
        const char* message;
        CryptoOperation operation;
        const char* ending;
        bool modeChanged;
    } cases[] = {
        {"当前系统已关闭消息加密", edit, "disabled in system settings.", true},
        {"严格加密模式下，消息必须使用端到端加密发送", send, "encryption for this message.", true},
        {"严格加密模式下，编辑消息必须使用端到端加密", edit, "encryption to edit messages.", true},
        {"严格加密模式下，编辑消息必须使用端到端加密", send, "encryption to edit messages.", false},
        {"当前消息类型暂不支持发送", send, "this message type yet.", false},
        {"数据库未升级", send, "then send the message again.", false},
        {"保存设备公钥失败", edit, "then retry editing the message.", false},
        {" 你已被禁言 ", send, "你已被禁言", false},
    };
    for (const auto& [message, operation, ending, modeChanged] : cases) {
        EXPECT_THAT(localizeCryptoServerMessage(message, operation).toStdString(), EndsWith(ending));
        EXPECT_EQ(signalsCryptoModeChange(message, operation), modeChanged) << message;
    }
    // Known texts are matched regardless of case.
    EXPECT_EQ(localizeE2eeServerMessage("cannot READ SESSION KEY"), "Failed to read the conversation key");
    EXPECT_EQ(localizeE2eeServerMessage(" busy "), "busy");
}

TEST(CryptoTexts, ExplainAStrictFailureAsFarAsItIsRecognised)
{
    setCurrentLanguage(AppLanguage::zhTW);
    EXPECT_THAT(strictCryptoFailureMessage("当前会话没有可用的加密设备", edit).toStdString(),
                EndsWith("請讓對方登入最新版客戶端後再重試編輯。"));
    // Gets the general sentence for its operation, as the blank reason below does, while an
    // unrecognised one passes through unchanged.
    EXPECT_EQ(strictCryptoFailureMessage("目前會話沒有可用的加密裝置", send),
              "嚴格加密模式下，當前會話暫時無法發送加密消息");
    EXPECT_EQ(strictCryptoFailureMessage(" ", edit), "嚴格加密模式下，當前會話暫時無法編輯加密消息");
    EXPECT_EQ(strictCryptoFailureMessage("Invalid RSA key", send), "Invalid RSA key");
}

} // namespace
} // namespace jorvex
