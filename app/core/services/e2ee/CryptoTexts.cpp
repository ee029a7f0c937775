/*
 * Turns the server's Chinese error texts and local encryption failures into sentences in the
 * interface language. Messages are recognised by phrases they contain: fixed phrases are tried
 * first, then a table whose rows hold one wording for sending and one for editing. The phrases are
 * matched literally, so a message worded differently falls through. Unrecognised text is handed
 * back trimmed, except that strictCryptoFailureMessage() replaces empty or Chinese text with a
 * general sentence.
 */
#include "core/services/e2ee/CryptoTexts.h"

#include "core/i18n/AppLanguage.h"

namespace jorvex {
namespace {

// Serves both as the phrase looked for in the server's message and as the Simplified Chinese text
// that is shown, so changing it alters the matching too.
constexpr auto encryptionOff = "当前系统已关闭消息加密";

struct Wording {
    const char* zhCN;
    const char* zhTW;
    const char* en;
};

struct Explanation {
    // Either marker is enough. A row that gives only one leaves the second null, which the lookup
    // has to skip.
    std::array<const char*, 2> markers;
    Wording send;
    Wording edit;

    QString text(CryptoOperation operation) const
    {
        const auto& wording = operation == CryptoOperation::edit ? edit : send;
        return pickText(wording.zhCN, wording.zhTW, wording.en);
    }
};

// The rows are tried from the top and the first match wins, so a marker that also occurs in
// another row's messages would make the order matter. The markers are the server's words and must
// not be translated.
constexpr Explanation explanations[] = {
    {{"没有可用的加密设备"},
     {"严格加密模式下，对方当前还没有可用的加密设备，请让对方登录最新版客户端后，再重新进入会话发送。",
      "嚴格加密模式下，對方目前還沒有可用的加密設備，請讓對方登入最新版客戶端後，再重新進入會話發送。",
      "Strict encryption mode requires the other side to have an available encrypted device. Ask them to sign in on the latest client, then reopen the chat and send again."},
     {"严格加密模式下，对方当前还没有可用的加密设备，请让对方登录最新版客户端后再重试编辑。",
      "嚴格加密模式下，對方目前還沒有可用的加密設備，請讓對方登入最新版客戶端後再重試編輯。",
      "Strict encryption mode requires the other side to have an available encrypted device. Ask them to sign in on the latest client, then try editing again."}},
    {{"未升级到加密版本"},
     {"严格加密模式下，会话里仍有设备未升级到加密版本。请双方更新到最新版客户端，并重新登录后再发送。",
      "嚴格加密模式下，會話裡仍有設備未升級到加密版本。請雙方更新到最新版客戶端，並重新登入後再發送。",
      "Strict encryption mode still has devices in this chat that are not on an encryption-capable version. Update both clients and sign in again before sending."},
     {"严格加密模式下，会话里仍有设备未升级到加密版本。请双方更新到最新版客户端，并重新登录后再重试编辑。",
      "嚴格加密模式下，會話裡仍有設備未升級到加密版本。請雙方更新到最新版客戶端，並重新登入後再重試編輯。",
      "Strict encryption mode still has devices in this chat that are not on an encryption-capable version. Update both clients and sign in again before retrying the edit."}},
    {{"注册设备密钥失败"},
     {"严格加密模式下，本机加密密钥注册失败。请重新登录一次后，再重试发送消息。",
      "嚴格加密模式下，本機加密密鑰註冊失敗。請重新登入一次後，再重試發送消息。",
      "Strict encryption mode failed to register this device key. Sign in again, then retry sending the message."},
     {"严格加密模式下，本机加密密钥注册失败。请重新登录一次后，再重试编辑消息。",
      "嚴格加密模式下，本機加密密鑰註冊失敗。請重新登入一次後，再重試編輯消息。",
      "Strict encryption mode failed to register this device key. Sign in again, then retry editing the message."}},
    {{"保存设备公钥失败", "数据库未升级"},
     {"严格加密模式下，服务端设备密钥存储尚未升级完成。请重启最新后端服务后，再重新发送消息。",
      "嚴格加密模式下，服務端設備密鑰存儲尚未升級完成。請重啟最新後端服務後，再重新發送消息。",
      "Strict encryption mode is blocked because server-side device key storage is not fully upgraded yet. Restart the latest backend service, then send the message again."},
     {"严格加密模式下，服务端设备密钥存储尚未升级完成。请重启最新后端服务后，再重试编辑消息。",
      "嚴格加密模式下，服務端設備密鑰存儲尚未升級完成。請重啟最新後端服務後，再重試編輯消息。",
      "Strict encryption mode is blocked because server-side device key storage is not fully upgraded yet. Restart the latest backend service, then retry editing the message."}},
    {{"加密封装失败"},
     {"严格加密模式下，本次消息加密封装失败。请稍后重试，或重新进入会话后再试。",
      "嚴格加密模式下，本次消息加密封裝失敗。請稍後重試，或重新進入會話後再試。",
      "Strict encryption mode failed to package this encrypted message. Try again later, or reopen the chat and retry."},
     {"严格加密模式下，本次编辑的加密封装失败。请稍后重试，或重新进入会话后再试。",
      "嚴格加密模式下，本次編輯的加密封裝失敗。請稍後重試，或重新進入會話後再試。",
      "Strict encryption mode failed to package this encrypted edit. Try again later, or reopen the chat and retry."}},
};

// It has no markers and stands outside the table, so no lookup finds it; it is used only when a
// failure has no row and no text fit to show.
constexpr Explanation generalExplanation{
    {},
    {"严格加密模式下，当前会话暂时无法发送加密消息", "嚴格加密模式下，當前會話暫時無法發送加密消息",
     "Strict encryption mode cannot send encrypted messages in this chat right now."},
    {"严格加密模式下，当前会话暂时无法编辑加密消息", "嚴格加密模式下，當前會話暫時無法編輯加密消息",
     "Strict encryption mode cannot edit encrypted messages in this chat right now."}};

const Explanation* explanationOf(const QString& text)
{
    for (const auto& explanation : explanations) {
        // The null test comes first, as a null marker would convert to an empty string, which
        // every text contains.
        if (std::ranges::any_of(explanation.markers,
                                [&](const char* marker) { return marker && text.contains(marker); }))
            return &explanation;
    }
    return nullptr;
}

bool containsHan(const QString& text)
{
    // One character between U+4E00 and U+9FFF is enough. Chinese punctuation by itself lies
    // outside that range and does not count.
    return std::ranges::any_of(text, [](QChar c) { return c >= u'\u4E00' && c <= u'\u9FFF'; });
}

} // namespace

bool signalsCryptoModeChange(const QString& serverMessage, CryptoOperation operation)
{
    // The message that encryption is off counts for both operations, but the strict mode message
    // must fit the operation: the one about editing, received while sending, gives false.
    return serverMessage.contains(encryptionOff) ||
           serverMessage.contains(operation == CryptoOperation::edit
                                      ? "严格加密模式下，编辑消息必须使用端到端加密"
                                      : "严格加密模式下，消息必须使用端到端加密发送");
}

QString localizeCryptoServerMessage(const QString& serverMessage, CryptoOperation operation)
{
    const auto message = serverMessage.trimmed();
    // Tested before the table, as are the three phrases below, and their answers are the same
    // whether the user was sending or editing.
    if (message.contains(encryptionOff))
        return pickText(encryptionOff, "當前系統已關閉消息加密",
                        "Message encryption is currently disabled in system settings.");
    if (message.contains("当前消息类型暂不支持发送"))
        return unsupportedInStrictModeText();
    // Shorter than the phrase in signalsCryptoModeChange(), without the part about strict mode, so
    // a message that lacks that part is still recognised.
    if (message.contains("消息必须使用端到端加密发送"))
        return pickText("严格加密模式下，当前消息必须使用端到端加密发送",
                        "嚴格加密模式下，當前消息必須使用端到端加密發送",
                        "Strict encryption mode requires end-to-end encryption for this message.");
    if (message.contains("编辑消息必须使用端到端加密"))
        return pickText("严格加密模式下，编辑消息必须使用端到端加密",
                        "嚴格加密模式下，編輯消息必須使用端到端加密",
                        "Strict encryption mode requires end-to-end encryption to edit messages.");
    const auto* explanation = explanationOf(message);
    // A message without a row is returned as the server wrote it, even if it is Chinese and the
    // interface is not.
    return explanation ? explanation->text(operation) : message;
}

QString strictCryptoFailureMessage(const QString& error, CryptoOperation operation)
{
    const auto text = error.trimmed();
    // The table has to come before the test for Chinese, because its markers are Chinese
    // themselves and would all end in the general sentence.
    if (const auto* explanation = explanationOf(text))
        return explanation->text(operation);
    // "Timeout" is shown as it is, whereas an empty text or an unknown Chinese one gives the
    // general sentence, even in a Chinese interface.
    return text.isEmpty() || containsHan(text) ? generalExplanation.text(operation) : text;
}

QString localizeE2eeServerMessage(const QString& serverMessage)
{
    const auto message = serverMessage.trimmed();
    // The English phrase matches in any case, so "Register Device Key" is recognised too. If a
    // message held both failures, the registration would be reported.
    if (message.contains("注册设备密钥失败") || message.contains("register device key", Qt::CaseInsensitive))
        return keyRegistrationFailedText();
    if (message.contains("读取会话密钥失败") || message.contains("read session key", Qt::CaseInsensitive))
        return keyLookupFailedText();
    return message;
}

QString unsupportedInStrictModeText()
{
    return pickText("严格加密模式下，当前消息类型暂不支持发送", "嚴格加密模式下，當前消息類型暫不支持發送",
                    "Strict encryption mode does not support this message type yet.");
}

QString keyRegistrationFailedText()
{
    return pickText("注册设备密钥失败", "註冊裝置金鑰失敗", "Failed to register the device key");
}

QString keyLookupFailedText()
{
    return pickText("读取会话密钥失败", "讀取會話金鑰失敗", "Failed to read the conversation key");
}

} // namespace jorvex
