/*
 * Drives a withdrawal: it loads the server's payout methods with their forms, collects the amount
 * and field values, validates them, asks for the PIN and sends the request. The free functions
 * turn server names, labels and fees into display text, and in English they replace Chinese
 * wording. Selecting a method resets the form. submit() checks the state and the fields first, and
 * only then does run() rely on a method and a parsable amount being there. formChanged announces
 * new fields or labels, changed the rest.
 */
#include "features/wallet/Withdrawal.h"

#include "core/i18n/AppLocalizations.h"
#include "core/i18n/LanguageNotifier.h"
#include "core/router/AppSnackBar.h"
#include "core/utils/Text.h"
#include "features/wallet/PayPassword.h"
#include "shared/views/prompts/Prompts.h"

#include <QJsonDocument>
#include <QRegularExpression>

namespace jorvex {
namespace {

// Counts only U+4E00 to U+9FFF, both ends included, so Chinese punctuation or rarer characters
// outside that block do not make a text Han.
bool containsHan(const QString& text)
{
    return std::ranges::any_of(text, [](QChar c) { return c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF; });
}

} // namespace

QString withdrawTitleFromKey(const QString& key)
{
    // A run of separators counts as one, so "card__no" gives "Card No"; the rest of each word is
    // lowered, so "ID-number" gives "Id Number".
    static const QRegularExpression separators("[_\\-\\s]+");
    QStringList words;
    for (const auto& part : key.split(separators, Qt::SkipEmptyParts)) {
        const auto word = part.trimmed().toLower();
        if (!word.isEmpty())
            words.append(word.left(1).toUpper() + word.mid(1));
    }
    return words.isEmpty() ? QStringLiteral("Field") : words.join(' ');
}

QString withdrawMethodName(const WithdrawMethod& method, AppLanguage language)
{
    if (language != AppLanguage::en)
        return method.name;
    const auto name = method.name.trimmed();
    const auto icon = method.icon.isEmpty() ? method.name.toLower() : method.icon;
    // Name, icon and id are searched as one lower-case text, so either the name or the icon can
    // identify the method. The first match wins: name "Pay", icon "alipay_card" and id 7 give "pay
    // alipay_card 7", which is Alipay before "card" is tried.
    const auto search = (name + ' ' + icon.trimmed() + ' ' + QString::number(method.id)).toLower();
    const auto has = [&](std::initializer_list<const char*> words) {
        return std::ranges::any_of(words,
                                   [&](const char* word) { return search.contains(QLatin1String(word)); });
    };
    if (has({"alipay"}) || name.contains(u"支付宝"))
        return "Alipay";
    if (has({"wechat", "weixin"}) || name.contains(u"微信"))
        return "WeChat Pay";
    if (has({"bank", "card"}) || name.contains(u"银行"))
        return "Bank Card";
    if (has({"usdt", "trc20", "erc20", "crypto"}))
        return "USDT";
    if (!name.isEmpty() && !containsHan(name))
        return name;
    // Reached by an empty or Chinese name of no known kind; method 7 is then shown as "7".
    return withdrawTitleFromKey(QString::number(method.id));
}

QString withdrawFieldLabel(const FormFieldConfig& field, AppLanguage language)
{
    if (language != AppLanguage::en)
        return field.label;
    static const QList<std::pair<QStringList, QString>> known{
        {{"name", "real_name", "full_name", "account_name", "payee_name"}, "Account Name"},
        {{"account", "account_no", "account_number"}, "Account Number"},
        {{"bank_card", "bank_card_no", "bank_card_number", "card_no", "card_number"}, "Bank Card Number"},
        {{"bank", "bank_name"}, "Bank Name"},
        {{"branch", "branch_name"}, "Branch Name"},
        {{"phone", "mobile", "phone_number", "mobile_number"}, "Phone Number"},
        {{"id_card", "id_no", "id_number"}, "ID Number"},
        {{"wallet", "wallet_address", "address"}, "Wallet Address"},
        {{"network", "chain"}, "Network"},
        {{"remark", "note"}, "Note"},
        {{"qrcode", "qr_code"}, "QR Code"},
    };
    // Keys are compared whole after trimming and lowering: " Card_No " finds "Bank Card Number",
    // while "swift_code" with a Chinese label falls through to "Swift Code".
    const auto key = field.key.trimmed().toLower();
    for (const auto& [keys, label] : known) {
        if (keys.contains(key))
            return label;
    }
    const auto label = field.label.trimmed();
    return !label.isEmpty() && !containsHan(label) ? label : withdrawTitleFromKey(key);
}

QString withdrawFieldHint(const FormFieldConfig& field, AppLanguage language)
{
    const auto hint = field.hint.trimmed();
    // Outside English an empty hint stays empty; in English it is built from the label, as in
    // "Enter Bank Name".
    if (language != AppLanguage::en || (!hint.isEmpty() && !containsHan(hint)))
        return hint;
    return (field.type == FormFieldType::select ? "Select " : "Enter ") + withdrawFieldLabel(field, language);
}

QString withdrawFeeText(double fee)
{
    if (fee <= 0)
        return pickText("免手续费", "免手續費", "No fee");
    // The shortest form that reads back as the same number: 2 gives "2" and becomes "2.0", 0.5
    // stays, and an exponent form such as "1e-05" gets no suffix.
    auto number = QString::number(fee, 'g', QLocale::FloatingPointShortest);
    if (!number.contains('.') && !number.contains('e'))
        number += ".0";
    return pickText("手续费 ", "手續費 ", "Fee ") + number + '%';
}

QString withdrawFieldError(const FormFieldConfig& field, const QString& value)
{
    const auto language = currentLanguage();
    const auto label = language == AppLanguage::en ? withdrawFieldLabel(field, language) : field.label;
    if (field.type == FormFieldType::select) {
        if (field.required && value.isEmpty())
            return pickText("请选择", "請選擇", "Please select ") + label;
        return {};
    }
    if (field.required && value.isEmpty())
        return pickText("请输入", "請輸入", "Please enter ") + label;
    if (!value.isEmpty() && !field.regex.isEmpty()) {
        // match() finds the pattern anywhere in the value, so "\d{4}" accepts "ab1234" unless the
        // regex has its own anchors. A regex that does not compile is skipped and the value
        // passes.
        const QRegularExpression pattern(field.regex);
        if (pattern.isValid() && !pattern.match(value).hasMatch())
            return label + pickText("格式不正确", "格式不正確", " format is invalid");
    }
    return {};
}

QString leadingAmount(const QString& text)
{
    // Every part is optional, so the match cannot fail and may be empty: "12.345" gives "12.34",
    // "1.2.3" gives "1.2" and "abc" gives "".
    static const QRegularExpression leading("^\\d*\\.?\\d{0,2}");
    return leading.match(text).captured();
}

WithdrawPageState::WithdrawPageState(QObject* parent)
    : PageState(parent), wallet_(walletNotifierProvider()), requestId_(newUuid())
{
    connect(&wallet_, &WalletNotifier::changed, this, &WithdrawPageState::changed);
    // The form's labels follow the language; its values stay.
    connect(&languageProvider(), &LanguageNotifier::changed, this, &WithdrawPageState::formChanged);
}

void WithdrawPageState::start()
{
    // The withdrawal's receipt is filed under the wallet's id, which must be known before the PIN is asked.
    if (!wallet_.state().wallet)
        wallet_.loadWallet(true);
    loadMethods();
}

Task<> WithdrawPageState::loadMethods()
{
    const auto response = co_await walletServiceProvider().getWithdrawMethods();
    if (!response.isSuccess() || !response.data)
        co_return;
    for (const auto& wire : *response.data) {
        // A method whose form cannot be read would send nothing the server could pay out to.
        if (const auto form = wire.form(); form && wire.isEnabled())
            methods_.append({wire, *form});
    }
    // Without a usable method selected_ stays -1, and canSubmit() stays false.
    if (!methods_.isEmpty())
        select(0);
}

void WithdrawPageState::select(qsizetype index)
{
    selected_ = index;
    // Methods can share field keys, so values typed for the old one would otherwise fill the new
    // form.
    values_.clear();
    errors_.clear();
    emit formChanged();
    emit changed();
}

void WithdrawPageState::setAmount(const QString& amount)
{
    amount_ = leadingAmount(amount);
    // Sent even if the filter leaves amount_ as it was, so a view that shows "12.345" can read
    // back "12.34".
    emit changed();
}

QString WithdrawPageState::methodName() const
{
    return method() ? withdrawMethodName(method()->wire)
                    : pickText("请选择提现方式", "請選擇提現方式", "Please select a withdrawal method");
}

QString WithdrawPageState::methodIcon() const
{
    if (!method())
        return "account_balance_wallet";
    // This compares the whole word: a method without an icon named "WeChat" gets "chat", but
    // "WeChat Pay" gets "credit_card".
    const auto icon = method()->wire.icon.isEmpty() ? method()->wire.name.toLower() : method()->wire.icon;
    return icon == "alipay"   ? "account_balance_wallet"
           : icon == "wechat" ? "chat"
           : icon == "bank"   ? "account_balance"
                              : "credit_card";
}

QString WithdrawPageState::feeText() const
{
    return method() ? withdrawFeeText(method()->wire.fee) : QString();
}

QString WithdrawPageState::limitText() const
{
    if (!method())
        return {};
    const auto whole = [](Money money) { return QString::number(std::llround(money.toDouble())); };
    return pickText("单笔限额：¥", "單筆限額：¥", "Per transaction limit: ¥") +
           whole(method()->wire.minAmount) + " - ¥" + whole(method()->wire.maxAmount);
}

QVariantList WithdrawPageState::fields() const
{
    QVariantList fields;
    if (!method())
        return fields;
    for (const auto& field : method()->form) {
        fields.append(QVariantMap{{"key", field.key},
                                  {"label", withdrawFieldLabel(field)},
                                  {"hint", withdrawFieldHint(field)},
                                  {"type", int(field.type)},
                                  {"options", field.options},
                                  {"value", values_.value(field.key)},
                                  {"maxLength", field.maxLength.value_or(0)}});
    }
    return fields;
}

bool WithdrawPageState::canSubmit() const
{
    // Both limits are allowed amounts: with 10 to 500, 10 and 500 pass and 9.99 does not. Formats
    // are left to submit(), so the button can be active while a field's pattern is still unmet.
    const auto amount = parseAmount(amount_);
    if (!method() || !amount || *amount < method()->wire.minAmount || *amount > method()->wire.maxAmount)
        return false;
    return std::ranges::all_of(method()->form, [&](const FormFieldConfig& field) {
        return !field.required || !values_.value(field.key).isEmpty();
    });
}

QString WithdrawPageState::submitLabel() const
{
    const auto amount = typedAmount(amount_);
    return amount.isPositive() ? pickText("提现 ¥", "提現 ¥", "Withdraw ¥") + amount.text()
                               : localized("withdraw");
}

void WithdrawPageState::setValue(const QString& key, const QString& value)
{
    values_[key] = value;
    // Not formChanged, which would make the view read the whole field list again at each
    // keystroke.
    emit changed();
}

void WithdrawPageState::withdrawAll()
{
    // Goes through setAmount() so that the balance gets the same filter and signal as typed text.
    setAmount(wallet_.state().balance().text());
}

void WithdrawPageState::pickMethod()
{
    choose();
}

Task<> WithdrawPageState::choose()
{
    QList<MobileAction> options;
    for (qsizetype index = 0; index < methods_.size(); ++index)
        options.append({.key = QString::number(index),
                        .label = withdrawMethodName(methods_[index].wire) + "  ·  " +
                                 withdrawFeeText(methods_[index].wire.fee)});
    const auto chosen =
        co_await choosePreference(pickText("选择提现方式", "選擇提現方式", "Select Withdrawal Method"),
                                  options, QString::number(selected_));
    bool ok = false;
    // Keys are positions in methods_; an answer that is no number changes nothing. The method
    // already selected is skipped too, since select() would wipe what was typed.
    const auto index = chosen.toLongLong(&ok);
    if (ok && index >= 0 && index < methods_.size() && index != selected_)
        select(index);
}

void WithdrawPageState::submit()
{
    if (submitting_ || !canSubmit())
        return;
    errors_.clear();
    for (const auto& field : method()->form) {
        if (const auto error = withdrawFieldError(field, values_.value(field.key)); !error.isEmpty())
            errors_[field.key] = error;
    }
    emit changed();
    if (errors_.isEmpty())
        run();
}

Task<> WithdrawPageState::run()
{
    // Copied, because method() points into methods_ by the current selection, which can change
    // during the waits below.
    const auto chosen = *method();
    const auto amount = *parseAmount(amount_);
    const auto destination = currentLanguage() == AppLanguage::en
                                 ? "Withdraw to " + withdrawMethodName(chosen.wire)
                                 : pickText("提现至", "提現至", "") + chosen.wire.name;
    const auto pin = co_await askPayPassword(pickText("确认提现", "確認提現", "Confirm Withdrawal"),
                                             amount.yuan(), destination);
    if (!pin)
        co_return;
    submitting_ = true;
    emit changed();
    QJsonObject form;
    // Built from the method's own fields, so optional ones left blank are sent as empty strings.
    for (const auto& field : chosen.form)
        form[field.key] = values_.value(field.key);
    const WithdrawRequest request{
        chosen.wire.id, QString::fromUtf8(QJsonDocument(form).toJson(QJsonDocument::Compact)), amount};
    const bool accepted = co_await wallet_.createWithdrawRequest(request, *pin, requestId_);
    submitting_ = false;
    emit changed();
    // The page stays open with its values, so the user can try again under the same requestId_.
    if (!accepted) {
        AppSnackBar::warning(wallet_.state().error.value_or(
            pickText("提现申请失败", "提現申請失敗", "Withdrawal request failed")));
        co_return;
    }
    co_await showPrompt(
        {.title = pickText("提现申请已提交", "提現申請已提交", "Withdrawal request submitted"),
         .message = pickText("预计", "預計", "Estimated ") + withdrawFeeText(chosen.wire.fee),
         .actions = {{.key = "done", .label = localized("done")}},
         .icon = "check_circle",
         .dismissible = false});
    close();
}

} // namespace jorvex
