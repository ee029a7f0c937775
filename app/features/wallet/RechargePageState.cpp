/*
 * Runs the top-up page, which offers two ways to pay: a request with an optional proof image that
 * an administrator approves, and an online payment. load() fetches the notice, the methods and the
 * online options. The amount comes from either a preset or typed text, and both ways read it
 * through amount(). submit() checks the input and hands over to fileOrder(); payOnline() hands
 * over to startOnlinePay(), which may first require a phone number and then leaves the payment
 * data to launchOnlinePayPayload(). Both raise submitting_ around their request, and changed()
 * tells the view after each step.
 */
#include "features/wallet/RechargePageState.h"

#include "core/i18n/AppLocalizations.h"
#include "core/router/AppSnackBar.h"
#include "core/services/media/upload/UploadService.h"
#include "core/services/session/AuthService.h"
#include "core/services/session/SystemSettingsService.h"
#include "features/wallet/OnlinePay.h"
#include "shared/files/FileChooser.h"
#include "shared/views/prompts/Prompts.h"

#include <QClipboard>
#include <QGuiApplication>

namespace jorvex {
namespace {

// Whole yuan. choosePreset() takes an index into this list, and amount() uses that index
// unchecked.
constexpr int presets[] = {10, 50, 100, 200, 500, 1000};

bool containsHan(const QString& text)
{
    // Tests single UTF-16 units, so only the main block of Han characters counts; rarer ones
    // stored as surrogate pairs don't.
    return std::ranges::any_of(text, [](QChar c) { return c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF; });
}

QString accountLabel(const QString& key)
{
    static const QHash<QString, std::array<const char*, 3>> labels{
        {"bank", {"开户银行", "開戶銀行", "Bank"}},
        {"account", {"收款账号", "收款帳號", "Account"}},
        {"name", {"收款人", "收款人", "Payee"}},
        {"address", {"钱包地址", "錢包地址", "Wallet Address"}},
        {"network", {"转账网络", "轉帳網路", "Transfer Network"}},
        {"chain", {"链", "鏈", "Chain"}},
        {"remark", {"备注", "備註", "Remark"}},
        {"branch", {"支行", "支行", "Branch"}},
    };
    const auto found = labels.constFind(key);
    // A key without a translation serves as its own label, so fields the server adds still show
    // up.
    return found == labels.cend() ? key : pickText((*found)[0], (*found)[1], (*found)[2]);
}

bool isTrue(const Json& value)
{
    // Only a JSON true switches an option on; the text "true", the number 1 and a missing key all
    // leave it off.
    return value.value() == QJsonValue(true);
}

} // namespace

QString rechargeMethodName(const RechargeMethod& method, AppLanguage language)
{
    // Only English replaces the name; the other languages show it as configured.
    if (language != AppLanguage::en)
        return method.name;
    const auto name = method.name.trimmed();
    // Name and type are searched together, with a space between them so that no keyword can match
    // across the two.
    const auto search = name.toLower() + ' ' + method.type.trimmed().toLower();
    // The first match wins, so the order matters: a method named "Alipay" of type "qrcode" becomes
    // "Alipay" and not "QR Code Payment".
    if (search.contains("alipay") || name.contains(u"支付宝"))
        return "Alipay";
    if (search.contains("wechat") || search.contains("weixin") || name.contains(u"微信"))
        return "WeChat Pay";
    if (search.contains("bank") || name.contains(u"银行"))
        return "Bank Transfer";
    if (search.contains("qrcode") || search.contains("qr"))
        return "QR Code Payment";
    // A name without Han characters, such as "Cash Desk", is readable in English and is kept.
    // Others get the general name below.
    if (!name.isEmpty() && !containsHan(name))
        return name;
    return "Payment Method";
}

QList<std::pair<QString, QString>> receivingAccountRows(const QString& accountInfo)
{
    const auto parsed = Json::tryParse(accountInfo.toUtf8());
    // Plain text, or JSON that is no object, is shown unchanged in a single row.
    if (!parsed || !parsed->isObject())
        return {{pickText("信息", "資訊", "Info"), accountInfo}};
    // The order of the object as the server wrote it.
    QList<std::pair<QString, QString>> rows;
    // QJsonObject sorts its keys, so their written order has to be taken from the text itself. The
    // pattern finds a quoted string followed by a colon, allowing for escaped quotes inside it.
    static const QRegularExpression member(R"re("((?:[^"\\]|\\.)*)"\s*:)re");
    const auto object = parsed->object();
    auto matches = member.globalMatch(accountInfo);
    QStringList seen;
    int depth = 0;
    qsizetype last = 0;
    while (matches.hasNext()) {
        const auto match = matches.next();
        const auto between = QStringView(accountInfo).mid(last, match.capturedStart() - last);
        // Counts the brackets passed since the previous match, to tell top-level keys from nested
        // ones. In {"bank": "A", "more": {"name": "B"}} the keys "bank" and "more" are met at
        // depth 1 and "name" at depth 2, so "name" gets no row.
        depth += between.count('{') + between.count('[') - between.count('}') - between.count(']');
        last = match.capturedStart();
        // Wrapping the key in an array lets the JSON parser decode its escapes; otherwise an
        // escaped key wouldn't equal the one in the object.
        const auto key = Json::parse(("[\"" + match.captured(1) + "\"]").toUtf8()).items().first().string();
        if (depth == 1 && object.contains(key) && !seen.contains(key))
            seen.append(key);
    }
    // Adds the keys that the scan didn't pick up, so that every member of the object gets a row.
    for (const auto& key : object.keys()) {
        if (!seen.contains(key))
            seen.append(key);
    }
    for (const auto& key : seen)
        rows.append({accountLabel(key), Json(object.value(key)).text()});
    return rows;
}

RechargePageState::RechargePageState(QObject* parent) : PageState(parent), wallet_(walletNotifierProvider())
{
    // Passes the wallet's changes on as the page's own, so the view has a single signal to follow.
    connect(&wallet_, &WalletNotifier::changed, this, &RechargePageState::changed);
}

void RechargePageState::start()
{
    load();
}

Task<> RechargePageState::load()
{
    // The page still loads when the system settings fail; startOnlinePay() therefore checks
    // isLoaded() before it uses their phone rule.
    try {
        co_await systemSettingsProvider().ready();
    } catch (const std::exception&) {
    }
    auto& service = walletServiceProvider();
    // All three requests are started before the first is awaited, so they run side by side instead
    // of one after the other.
    auto settings = service.getWalletSettings();
    auto methods = service.getRechargeMethods();
    auto options = service.getOnlinePayOptions();
    const auto settingsReply = co_await settings;
    const auto methodsReply = co_await methods;
    const auto optionsReply = co_await options;
    // Each reply is judged by itself: a failed one leaves its fields as they were and doesn't hold
    // back the others.
    if (settingsReply.isSuccess() && settingsReply.data)
        notice_ = settingsReply.data->rechargeNotice;
    if (methodsReply.isSuccess() && methodsReply.data) {
        methods_ = *methodsReply.data;
        // selected_ is an index into methods_, with -1 for none.
        selected_ = methods_.isEmpty() ? -1 : 0;
    }
    if (optionsReply.isSuccess() && optionsReply.data.isObject()) {
        onlineEnabled_ = isTrue(optionsReply.data["enabled"]);
        wechatEnabled_ = isTrue(optionsReply.data["wechat_enabled"]);
        alipayEnabled_ = isTrue(optionsReply.data["alipay_enabled"]);
        requirePhoneBind_ = isTrue(optionsReply.data["require_phone_bind"]);
    }
    loading_ = false;
    emit changed();
}

QString RechargePageState::methodName() const
{
    return method() ? rechargeMethodName(*method()) : pickText("请选择", "請選擇", "Please Select");
}

QString RechargePageState::methodRemark() const
{
    return method() ? method()->remark : QString();
}

QString RechargePageState::methodIcon() const
{
    const auto type = method() ? method()->type : QString();
    return type == "qrcode" ? "qr_code" : type == "bank" ? "account_balance" : "credit_card";
}

QString RechargePageState::paymentTitle() const
{
    if (!method())
        return {};
    return pickText(method()->name + " 收款信息", method()->name + " 收款資訊",
                    rechargeMethodName(*method()) + " Payment Info");
}

QString RechargePageState::qrImage() const
{
    if (!method() || method()->type != "qrcode")
        return {};
    return method()->qrcodeUrl;
}

QVariantList RechargePageState::accountRows() const
{
    QVariantList rows;
    if (!method() || method()->accountInfo.isEmpty())
        return rows;
    for (const auto& [label, value] : receivingAccountRows(method()->accountInfo))
        rows.append(QVariantMap{{"label", label}, {"value", value}});
    return rows;
}

QString RechargePageState::limitText() const
{
    if (!method())
        return {};
    // Limits are shown in whole yuan, rounded to the nearest.
    const auto whole = [](Money money) { return QString::number(std::llround(money.toDouble())); };
    return pickText("限额 ¥%1 - ¥%2", "限額 ¥%1 - ¥%2", "Limit ¥%1 - ¥%2")
        .arg(whole(method()->minAmount), whole(method()->maxAmount));
}

Money RechargePageState::amount() const
{
    // A chosen preset wins over typed text. Index 2 stands for 100 yuan, which makes 10000 cents.
    if (presetIndex_ >= 0)
        return Money::fromCents(qint64(presets[presetIndex_]) * 100);
    return typedAmount(typed_);
}

QString RechargePageState::submitLabel() const
{
    const auto value = amount();
    return value.isPositive() ? pickText("充值 ¥%1", "充值 ¥%1", "Recharge ¥%1").arg(value.text())
                              : localized("recharge");
}

QString RechargePageState::proofImage() const
{
    return proofUrl_;
}

void RechargePageState::choosePreset(int index)
{
    // The index comes from the view, and amount() relies on this check.
    if (index < 0 || index >= int(std::size(presets)))
        return;
    presetIndex_ = index;
    typed_.clear();
    emit changed();
}

void RechargePageState::setTypedAmount(const QString& text)
{
    // Keeps the longest start that reads as an amount with two decimals: "12.345" becomes "12.34",
    // and "abc" becomes empty.
    static const QRegularExpression leading("^\\d*\\.?\\d{0,2}");
    typed_ = leading.match(text).captured();
    // Empty text leaves a chosen preset in force; anything else replaces it.
    if (!typed_.isEmpty())
        presetIndex_ = -1;
    emit changed();
}

void RechargePageState::pickMethod()
{
    choose();
}

Task<> RechargePageState::choose()
{
    QList<MobileAction> options;
    for (qsizetype index = 0; index < methods_.size(); ++index)
        options.append({.key = QString::number(index), .label = rechargeMethodName(methods_[index])});
    // The option keys are indexes written as text. A result that is no number, or is out of range,
    // leaves the selection alone.
    const auto chosen =
        co_await choosePreference(localized("select_recharge_method"), options, QString::number(selected_));
    bool ok = false;
    const auto index = chosen.toLongLong(&ok);
    if (ok && index >= 0 && index < methods_.size()) {
        selected_ = index;
        emit changed();
    }
}

void RechargePageState::copy(const QString& value, const QString& label)
{
    QGuiApplication::clipboard()->setText(value);
    AppSnackBar::plain(label + pickText(" 已复制", " 已複製", " copied"));
}

void RechargePageState::pickProof()
{
    if (!uploadingProof_)
        uploadProof();
}

Task<> RechargePageState::uploadProof()
{
    QStringList files;
    // A chooser that fails is treated like one closed without a choice: the list stays empty and
    // nothing is reported.
    try {
        files = co_await fileChooserProvider().pickFiles({.extensions = {"jpg", "jpeg", "png"}});
    } catch (const std::runtime_error&) {
    }
    if (files.isEmpty())
        co_return;
    // Raised only once a file has been chosen, so leaving the chooser has no flag to reset.
    // pickProof() ignores requests while it is set.
    uploadingProof_ = true;
    emit changed();
    const auto address = co_await uploadServiceProvider().uploadImage(files.first());
    uploadingProof_ = false;
    // An empty address means the upload failed; a proof uploaded earlier then stays in place.
    if (address.isEmpty())
        AppSnackBar::warning(pickText("上传失败", "上傳失敗", "Upload failed"));
    else
        proofUrl_ = address;
    emit changed();
}

void RechargePageState::clearProof()
{
    proofUrl_.clear();
    emit changed();
}

void RechargePageState::submit()
{
    // The checks run from the amount to the method, and the first that fails gives the only
    // message. fileOrder() depends on them, since it uses method() without testing it.
    if (!amount().isPositive())
        return AppSnackBar::warning(pickText("请输入充值金额", "請輸入充值金額", "Enter a recharge amount"));
    if (!hasMethods())
        return AppSnackBar::warning(
            pickText("暂无可用充值方式，请联系管理员配置", "暫無可用充值方式，請聯絡管理員設定",
                     "No recharge methods are available. Contact the administrator."));
    if (!method())
        return AppSnackBar::warning(pickText("请选择充值方式", "請選擇充值方式", "Select a recharge method"));
    if (canSubmit())
        fileOrder();
}

Task<> RechargePageState::fileOrder()
{
    submitting_ = true;
    emit changed();
    const auto response = co_await walletServiceProvider().createRechargeOrder(method()->id, amount(),
                                                                               proofUrl_, note_.trimmed());
    submitting_ = false;
    emit changed();
    // After a refusal the page stays open with its input, so the user can correct it and submit
    // again.
    if (!response.isSuccess())
        co_return AppSnackBar::warning(response.message);
    // The page closes only after this prompt has been answered, and it can't be dismissed, so the
    // user learns that approval is still pending.
    co_await showPrompt(
        {.title = pickText("充值申请已提交", "充值申請已提交", "Recharge request submitted"),
         .message = pickText("等待管理员审核，通过后自动到账", "等待管理員審核，通過後自動到帳",
                             "Waiting for admin approval. The balance will update automatically "
                             "after approval."),
         .actions = {{.key = "done", .label = localized("done")}},
         .icon = "check_circle",
         .dismissible = false});
    close();
}

void RechargePageState::payOnline(const QString& channel)
{
    if (canPay())
        startOnlinePay(channel);
}

Task<> RechargePageState::startOnlinePay(QString channel)
{
    const auto& settings = systemSettingsProvider().value();
    const auto& user = authServiceProvider().user();
    const bool lacksPhone = !user || user->phone.trimmed().isEmpty();
    // Either source can demand a phone number: the online payment options or the system settings,
    // which count only once loaded. A user who isn't known counts as having no phone.
    if ((requirePhoneBind_ || (systemSettingsProvider().isLoaded() && settings.requirePhoneBind)) &&
        lacksPhone) {
        // Binding needs a text message, so "bind" is offered only when that service is ready;
        // otherwise the prompt explains why and can only be cancelled.
        const bool ready = settings.smsBindReady;
        QList<MobileAction> actions{{.key = "cancel", .label = localized("cancel")}};
        if (ready)
            actions.append({.key = "bind", .label = pickText("去绑定", "去綁定", "Bind Now")});
        const auto answer = co_await showPrompt(
            {.title = pickText("需要绑定手机", "需要綁定手機", "Phone Binding Required"),
             .message =
                 ready
                     ? pickText(
                           "根据系统设置，使用在线支付前需先绑定手机号。",
                           "根據系統設定，使用線上支付前需先綁定手機號。",
                           "Based on system settings, you must bind a phone number before using online payment.")
                     : pickText(
                           "系统要求绑定手机号后才能在线支付，但短信服务未就绪，请联系管理员开启短信网关。",
                           "系統要求綁定手機號後才能線上支付，但簡訊服務尚未就緒，請聯絡管理員開啟簡訊網關。",
                           "Online payment requires a bound phone number, but SMS service is not ready. "
                           "Contact the administrator."),
             .actions = actions});
        // The binding page opens only for "bind". When it reports success, the user is fetched
        // again so that the next attempt sees the new phone number. This attempt ends either way,
        // and the user has to start the payment again.
        if (answer == "bind" && (co_await push(router().pageFor("/bind-phone"))).toBool())
            co_await authServiceProvider().getCurrentUser();
        co_return;
    }
    submitting_ = true;
    emit changed();
    const auto response = co_await walletServiceProvider().createOnlinePay(channel, amount());
    // The flag covers only the creation of the order, not the dialogs that follow, which may stay
    // open for long.
    submitting_ = false;
    emit changed();
    if (!response.isSuccess() || !response.data.isObject())
        co_return AppSnackBar::warning(response.message);
    // Data of the wrong type and a refused cashier address both arrive as exceptions and get the
    // same message. The callback reloads the wallet once the user says the payment is done.
    try {
        co_await launchOnlinePayPayload(response.data.object(), [this] { return wallet_.loadWallet(true); });
    } catch (const std::exception&) {
        AppSnackBar::warning(pickText("支付发起失败", "支付發起失敗", "Failed to start payment"));
    }
}

} // namespace jorvex
