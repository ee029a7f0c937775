/*
 * Puts a server's message into the interface language, or finds words to show in its place. The
 * trimmed message goes through translate, which tries whole sentences, then the prefix for bad
 * parameters, then phrases, from the most exact rule to the loosest. What no rule knows is shown
 * as it came or replaced, depending on whether it holds Chinese characters and on who reads it.
 * The caller's fallback comes in for an empty message and for an unknown Chinese one in English,
 * with a general sentence behind it. The tables are constant, so nothing has to be set up before
 * the first call.
 */
#include "core/network/ServerMessages.h"

#include "core/i18n/AppLanguage.h"
#include "core/i18n/AppLocalizations.h"
#include "core/i18n/TextTable.h"
#include "core/utils/Text.h"

namespace jorvex {

namespace {

// One text in three languages, filled by position from literals. All three fields have the same
// type, so a row with two languages swapped still compiles.
struct Translation {
    // In exactRules this is also the key, so it must match the server's wording to the character;
    // in phraseRules it is just the text to show.
    const char* zhCN;
    const char* zhTW;
    const char* en;

    // The language is picked at the call and not when the table is built, so the same row can
    // serve a reader who has changed the language.
    QString text() const { return pickText(zhCN, zhTW, en); }
};

/// Messages that are known word for word.
constexpr Translation exactRules[] = {
    {"参数错误", "參數錯誤", "Invalid parameters"},
    {"请先登录", "請先登入", "Please sign in first"},
    {"用户未登录", "使用者未登入", "You are not signed in"},
    {"用户不存在", "使用者不存在", "User does not exist"},
    {"请先绑定手机号", "請先綁定手機號", "Please bind your phone number first"},
    {"Token格式错误", "Token 格式錯誤", "The token is malformed"},
    {"Token无效或已过期", "Token 無效或已過期", "The token is invalid or expired"},
    {"请求过于频繁，请稍后再试", "請求過於頻繁，請稍後再試", "Too many requests. Please try again later."},
    {"操作过于频繁，请稍后再试", "操作過於頻繁，請稍後再試", "Too many attempts. Please try again later."},
    {"用户名至少3位", "使用者名稱至少3位", "Username must be at least 3 characters"},
    {"用户名最多20位", "使用者名稱最多20位", "Username must be at most 20 characters"},
    {"该用户名已被使用", "該使用者名稱已被使用", "This username is already taken"},
    {"名称不能超过64个字符", "名稱不能超過64個字元", "The name can be at most 64 characters"},
    {"简介不能超过255个字符", "簡介不能超過255個字元", "The description can be at most 255 characters"},
    {"公开号需以字母开头，5-32位字母、数字或下划线", "公開號需以字母開頭，5-32位字母、數字或底線",
     "Use 5-32 letters, digits or underscores, starting with a letter"},
    {"用户名可用", "使用者名稱可用", "Username is available"},
    {"系统暂不开放注册，请联系管理员", "系統暫不開放註冊，請聯絡管理員",
     "Registration is currently unavailable. Please contact the administrator."},
    {"参数错误：用户名3-20位，密码6-20位", "參數錯誤：使用者名稱3-20位，密碼6-20位",
     "Invalid parameters: the username must be 3-20 characters and the password 6-20"},
    {"用户名长度需为3-20位", "使用者名稱長度需為3-20位", "Username must be 3-20 characters long"},
    {"用户名只能包含字母、数字和下划线", "使用者名稱只能包含字母、數字和底線",
     "Username can only contain letters, numbers and underscores"},
    {"昵称不能为空", "暱稱不能為空", "Nickname cannot be empty"},
    {"昵称最多100个字符", "暱稱最多100個字元", "A nickname has at most 100 characters"},
    {"个性签名最多500个字符", "個性簽名最多500個字元", "A signature has at most 500 characters"},
    {"无效的头像", "無效的頭像", "That photo cannot be used"},
    {"当前注册必须填写邀请码", "目前註冊必須填寫邀請碼", "An invite code is required to register"},
    {"邀请码无效", "邀請碼無效", "Invalid invite code"},
    {"用户名已存在", "使用者名稱已存在", "Username already exists"},
    {"注册失败", "註冊失敗", "Registration failed"},
    {"生成Token失败", "產生 Token 失敗", "Failed to generate a token"},
    {"记录登录会话失败", "記錄登入會話失敗", "Failed to record the sign-in session"},
    {"用户名或密码错误", "使用者名稱或密碼錯誤", "Incorrect username or password"},
    {"登录失败，请稍后重试", "登入失敗，請稍後重試", "Login failed. Please try again later."},
    {"账号已被禁用", "帳號已被停用", "This account has been disabled"},
    {"新设备登录需要短信验证", "新裝置登入需要簡訊驗證",
     "This new device requires SMS verification to sign in"},
    {"已开启设备锁，请先绑定手机号", "已開啟裝置鎖，請先綁定手機號",
     "Device lock is on. Please bind your phone number first."},
    {"设备锁已开启，但短信服务不可用", "裝置鎖已開啟，但簡訊服務無法使用",
     "Device lock is on, but the SMS service is unavailable"},
    {"请求过于频繁，请1分钟后再试", "請求過於頻繁，請1分鐘後再試",
     "Too many requests. Please try again in 1 minute."},
    {"验证码缓存失败", "驗證碼暫存失敗", "Failed to save the verification code"},
    {"短信发送失败，请稍后重试", "簡訊發送失敗，請稍後重試",
     "Failed to send the SMS. Please try again later."},
    {"验证已过期，请重新登录", "驗證已過期，請重新登入",
     "The verification has expired. Please sign in again."},
    {"验证码错误", "驗證碼錯誤", "Incorrect verification code"},
    {"发送失败", "發送失敗", "Failed to send"},
    {"绑定失败", "綁定失敗", "Binding failed"},
    {"验证失败", "驗證失敗", "Verification failed"},
    {"修改失败", "修改失敗", "Update failed"},
    {"重置失败", "重置失敗", "Reset failed"},
    {"创建二维码登录失败", "建立 QR 碼登入失敗", "Failed to start QR sign-in"},
    {"获取二维码登录状态失败", "取得 QR 碼登入狀態失敗", "Failed to check the QR sign-in status"},
    {"确认登录失败", "確認登入失敗", "Failed to confirm the sign-in"},
    {"二维码已过期", "QR 碼已過期", "The QR code has expired"},
    {"登录确认成功", "登入確認成功", "Sign-in confirmed"},
    {"加载失败", "載入失敗", "Failed to load"},
    {"网络错误，请稍后重试", "網路錯誤，請稍後重試", "Network error. Please try again later."},
    {"操作失败", "操作失敗", "Operation failed"},
    {"保存失败", "儲存失敗", "Failed to save"},
    {"获取钱包失败", "取得錢包失敗", "Failed to load the wallet"},
    {"设置密码失败", "設定密碼失敗", "Failed to set the password"},
    {"未设置支付密码", "尚未設定支付密碼", "No payment password has been set"},
    {"支付密码错误", "支付密碼錯誤", "Incorrect payment password"},
    {"请输入密码", "請輸入密碼", "Please enter the password"},
    {"请输入旧密码", "請輸入舊密碼", "Please enter the old password"},
    {"旧密码错误", "舊密碼錯誤", "The old password is incorrect"},
    {"请输入6位数字密码", "請輸入6位數字密碼", "Please enter a 6-digit password"},
    {"请输入有效金额", "請輸入有效金額", "Please enter a valid amount"},
    {"提现失败", "提現失敗", "Withdrawal failed"},
    {"充值失败", "儲值失敗", "Top-up failed"},
    {"领取失败", "領取失敗", "Failed to claim"},
    {"接收失败", "接收失敗", "Failed to accept"},
    {"退款失败", "退款失敗", "Refund failed"},
    {"转账失败", "轉帳失敗", "Transfer failed"},
    {"红包不存在", "紅包不存在", "The red packet does not exist"},
    {"红包已过期", "紅包已過期", "The red packet has expired"},
    {"红包已被领完", "紅包已被領完", "The red packet has been fully claimed"},
    {"转账不存在", "轉帳不存在", "The transfer does not exist"},
    {"转账已过期", "轉帳已過期", "The transfer has expired"},
    {"余额不足", "餘額不足", "Insufficient balance"},
    {"钱包已锁定", "錢包已鎖定", "Wallet is locked"},
    {"钱包交易暂未开放", "錢包交易暫未開放", "Payments are paused"},
    {"已经领取过该红包", "已經領取過該紅包", "You have already claimed this red packet"},
    {"转账已处理", "轉帳已處理", "The transfer has already been handled"},
    {"不能领取自己发的红包", "不能領取自己發的紅包", "You cannot claim your own red packet"},
    {"只能转账给聊天对象", "只能轉帳給聊天對象", "You can only transfer to the person in this chat"},
    {"提现金额超出限额", "提現金額超出限額", "The amount is outside the method's limits"},
    {"请求编号已用于另一笔支付", "請求編號已用於另一筆支付", "This request belongs to another payment"},
    {"私聊会话不存在或不可用", "私聊會話不存在或無法使用",
     "The private chat does not exist or is unavailable"},
    {"充值方式不存在", "儲值方式不存在", "The top-up method does not exist"},
    {"提现方式不存在", "提現方式不存在", "The withdrawal method does not exist"},
    {"红包个数无效", "紅包個數無效", "Invalid number of red packets"},
    {"红包类型无效", "紅包類型無效", "Invalid red packet type"},
    {"单个红包金额不能少于0.01元", "單個紅包金額不能少於0.01元", "Each red packet must hold at least ¥0.01"},
    {"祝福语过长", "祝福語過長", "The greeting is too long"},
    {"转账说明过长", "轉帳說明過長", "The transfer note is too long"},
    {"只有收款人可以操作", "只有收款人可以操作", "Only the recipient can do this"},
    {"支付密码设置暂停中", "支付密碼設定暫停中", "Payment PIN changes are paused"},
    {"支付方式无效", "支付方式無效", "Invalid payment method"},
    {"收款信息无效", "收款資訊無效", "Invalid payout details"},
    {"请填写收款信息", "請填寫收款資訊", "Please fill in the payout details"},
    {"订单不存在", "訂單不存在", "The order does not exist"},
    {"请求编号无效", "請求編號無效", "Invalid request id"},
    {"会话不存在", "會話不存在", "The conversation does not exist"},
    {"消息不存在", "訊息不存在", "The message does not exist"},
    {"没有权限", "沒有權限", "You do not have permission to do this"},
    {"不是该会话的成员", "不是該會話的成員", "You are not a member of this conversation"},
    {"仅管理员可以发送消息", "僅管理員可以發送訊息", "Only admins can send messages here"},
    {"你已被禁言", "你已被禁言", "You have been muted"},
    {"该群已禁止成员发送链接", "該群已禁止成員傳送連結", "Members of this group may not send links"},
    {"该群已禁止成员发送图片、视频和文件", "該群已禁止成員傳送圖片、影片和檔案",
     "Members of this group may not send pictures, videos or files"},
    {"群震动每分钟只能发送一次", "群震動每分鐘只能發送一次", "A group buzz can be sent once a minute"},
    {"群主不能退出，请先转让或解散", "群主不能退出，請先轉讓或解散",
     "The owner cannot leave. Transfer the group or dissolve it first."},
    {"公告不存在", "公告不存在", "The announcement does not exist"},
    {"只能编辑自己的消息", "只能編輯自己的訊息", "You can only edit your own messages"},
    {"只能撤回自己的消息", "只能撤回自己的訊息", "You can only recall your own messages"},
    {"已超过撤回时限", "已超過撤回時限", "The time to recall this message has passed"},
    {"消息已撤回", "訊息已撤回", "The message has been recalled"},
    {"该消息不支持编辑", "該訊息不支援編輯", "This message cannot be edited"},
    {"该消息不支持转发", "該訊息不支援轉發", "This message cannot be forwarded"},
    {"消息ID已存在", "訊息 ID 已存在", "The message id is already in use"},
    {"严格加密模式下，消息必须使用端到端加密发送", "嚴格加密模式下，訊息必須使用端到端加密發送",
     "Strict encryption mode requires end-to-end encryption for messages."},
    {"严格加密模式下，编辑消息必须使用端到端加密", "嚴格加密模式下，編輯消息必須使用端到端加密",
     "Strict encryption mode requires end-to-end encryption to edit messages."},
    {"文件过大", "檔案過大", "The file is too large"},
    {"文件为空", "檔案為空", "The file is empty"},
    {"不支持的文件类型", "不支援的檔案類型", "This file type is not supported"},
    {"该手机号已被使用", "該手機號已被使用", "This phone number is already in use"},
    {"已经是好友", "已經是好友", "You are already friends"},
    {"不能添加自己为好友", "不能新增自己為好友", "You cannot add yourself as a friend"},
    {"好友申请不存在", "好友申請不存在", "The friend request does not exist"},
    {"好友申请已处理", "好友申請已處理", "The friend request has already been handled"},
    {"对方已将你加入黑名单，无法发送消息", "對方已將你加入黑名單，無法發送訊息",
     "This user has blocked you. The message was not sent."},
    {"对方已将你加入黑名单，无法添加好友", "對方已將你加入黑名單，無法加為好友",
     "This user has blocked you and cannot be added as a friend"},
    {"请先将对方移出黑名单", "請先將對方移出黑名單", "Unblock this user first"},
    {"申请不存在或已处理", "申請不存在或已處理", "The request does not exist or has been handled"},
    {"设备不存在", "裝置不存在", "The device does not exist"},
    {"您已举报过该内容，请等待处理", "您已檢舉過該內容，請等待處理",
     "You have already reported this. Please wait while it is reviewed."},
};

/// Messages that are known by a phrase in them. The first match counts.
constexpr struct {
    // Simplified Chinese, as the server writes it, and found anywhere in the message. A phrase
    // that contains another must stand before it: the row for the current device's session also
    // contains the phrase of the row after it, and would lose its own wording if the two changed
    // places.
    const char* phrase;
    // Takes the place of the whole message, for Simplified readers too, so whatever the server
    // wrote around the phrase is dropped.
    Translation translation;
} phraseRules[] = {
    {"当前设备登录态已失效",
     {"当前设备登录态已失效，请重新登录", "目前裝置登入狀態已失效，請重新登入",
      "This device session is no longer valid. Please sign in again."}},
    {"登录态已失效",
     {"登录态已失效，请重新登录", "登入狀態已失效，請重新登入",
      "Your session has expired. Please sign in again."}},
    {"密码已被修改",
     {"密码已被修改，请重新登录", "密碼已被修改，請重新登入",
      "Your password was changed. Please sign in again."}},
    {"会话已更新",
     {"会话已更新，请重新登录", "會話已更新，請重新登入", "The session has changed. Please sign in again."}},
    {"账号已被冻结", {"您的账号已被冻结", "您的帳號已被凍結", "Your account has been frozen."}},
    {"Token无效或已过期", {"Token无效或已过期", "Token 無效或已過期", "The token is invalid or expired"}},
    {"短信发送失败",
     {"短信发送失败，请稍后重试", "簡訊發送失敗，請稍後重試",
      "Failed to send the SMS. Please try again later."}},
    {"验证码错误", {"验证码错误", "驗證碼錯誤", "Incorrect verification code"}},
    {"二维码已过期", {"二维码已过期", "QR 碼已過期", "The QR code has expired"}},
    {"已经是联系人", {"已经是联系人", "已是聯絡人", "This user is already in your contacts"}},
    {"已是联系人", {"已经是联系人", "已是聯絡人", "This user is already in your contacts"}},
    {"不能将自己添加为联系人",
     {"不能将自己添加为联系人", "不能將自己新增為聯絡人", "You cannot add yourself as a contact"}},
    {"添加联系人失败", {"添加联系人失败", "新增聯絡人失敗", "Failed to add contact"}},
    {"获取联系人失败", {"获取联系人失败", "取得聯絡人失敗", "Failed to load contacts"}},
    {"联系人不存在", {"联系人不存在", "聯絡人不存在", "Contact does not exist"}},
};

// Expects a trimmed message, since the first two steps compare from its first character. An empty
// optional means that no rule knows the message, and leaves the choice of words to the caller.
std::optional<QString> translate(const QString& message)
{
    // The whole sentences go first because some of them also fit the looser rules below: the row
    // that gives the lengths of username and password begins with the prefix for bad parameters,
    // and would otherwise lose those lengths in English.
    for (const auto& rule : exactRules) {
        // Qt reads the literal as UTF-8. The match must be complete: "余额不足" is found here, while
        // "余额不足。" with its full stop is not and goes on to the rules below.
        if (message == rule.zhCN)
            return rule.text();
    }
    // The server may add details after this prefix. Both Chinese versions keep them, and in the
    // Traditional one just the prefix is converted: "参数错误：id" becomes "參數錯誤：id". English readers
    // get a general sentence without the details, which may be in Chinese.
    if (const QString prefix = "参数错误"; message.startsWith(prefix))
        return pickText(message, "參數錯誤" + message.sliced(prefix.size()),
                        QString("Invalid request parameters"));
    // Catches messages with changing text around a known core: "短信发送失败: 42" is in no exact row,
    // but contains a phrase and is shown as the full sentence about the SMS.
    for (const auto& rule : phraseRules) {
        if (message.contains(rule.phrase))
            return rule.translation.text();
    }
    // Unknown is kept apart from an empty text, so the caller can still show the server's own
    // words.
    return std::nullopt;
}

// One such character is enough, so a mixed text such as "Redis 错误" counts as Chinese.
bool containsChinese(const QString& text)
{
    // Both bounds belong to the range, the basic block of CJK ideographs. The test goes by UTF-16
    // units, so rarer characters beyond U+FFFF, which are stored as surrogate pairs, do not count,
    // and neither does full-width punctuation such as "，".
    return std::ranges::any_of(text, [](QChar unit) { return unit >= u'\u4E00' && unit <= u'\u9FFF'; });
}

} // namespace

// The returned text is not empty as long as the message has visible characters, since each way out
// then gives a translation, the text itself or a last resort.
QString localizeServerMessage(const QString& message, const FallbackTexts& fallback)
{
    // The last resort in English for both returns that use the fallback, so an unknown Chinese
    // message and an empty one read the same when the caller gave no English text.
    const QString requestFailed = "Request failed. Please try again.";
    // A message of nothing but white space counts as empty and goes to the last return. Stray
    // spaces or line breaks at the ends would also defeat the exact rules, so the steps below use
    // the trimmed text.
    if (const auto text = message.trimmed(); !text.isEmpty()) {
        // A rule wins over the caller's fallback, which is then not looked at, even in English.
        if (const auto translated = translate(text))
            return *translated;
        // A text such as "Bad Gateway" is shown as it is to Chinese readers too, although a
        // fallback may have been given.
        if (!containsChinese(text))
            return text;
        // The server's own reason tells a Chinese reader more than a fallback that only says what failed; an
        // English reader, who may not read it, gets the fallback. A reason that is also a text of the table
        // reaches a Traditional reader in the table's Traditional words.
        const auto* known = textEntryInSimplified(text);
        // For a message that no rule knows, such as "服务器维护中", Simplified readers get it unchanged,
        // Traditional readers get it unchanged unless the text table has it, and English readers
        // get fallback.en or, if that is blank, the general sentence.
        return pickText(text, known ? QString::fromUtf8(known->zhTW) : text,
                        firstNonBlank({fallback.en, requestFailed}));
    }
    // A Traditional reader gets the caller's Simplified words before the general Traditional
    // sentence, since they at least name the operation. With a fallback of just {"加载失败"}, both
    // Chinese readers see that text and an English one sees the general sentence.
    return pickText(firstNonBlank({fallback.zhCN, "请求失败，请稍后重试"}),
                    firstNonBlank({fallback.zhTW, fallback.zhCN, "請求失敗，請稍後重試"}),
                    firstNonBlank({fallback.en, requestFailed}));
}

// Looks the key up in all three languages whatever the interface language is, because the choice
// among them is made later, in localizeServerMessage.
FallbackTexts tableFallback(const QString& key)
{
    // The order must be that of the fields of FallbackTexts. They are all strings, so a swap would
    // compile and show the wrong language.
    return {AppLocalizations(AppLanguage::zhCN).get(key), AppLocalizations(AppLanguage::zhTW).get(key),
            AppLocalizations(AppLanguage::en).get(key)};
}

} // namespace jorvex
