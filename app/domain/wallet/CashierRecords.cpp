/*
 * Reads the server's top-up and withdrawal methods into records and decodes the payout form that a
 * withdrawal method carries as text. WithdrawMethod::fromJson keeps that text undecoded, and
 * form() parses it on demand through FormFieldConfig::fromJson, so a broken form does not make
 * reading the method itself fail.
 */
#include "domain/wallet/CashierRecords.h"

#include "core/utils/Log.h"

namespace jorvex {

RechargeMethod RechargeMethod::fromJson(const Json& json)
{
    // These reads discard their results and serve as type checks: a wrong type throws although no
    // field keeps the value.
    json.object();
    json["icon"].optString();
    json["status"].optInteger();
    RechargeMethod method;
    method.id = json["id"].integer();
    method.name = json["name"].string();
    method.type = json["type"].string("manual");
    method.qrcodeUrl = json["qrcode_url"].string();
    method.accountInfo = json["account_info"].string();
    method.minAmount = Money::fromJson(json["min_amount"]);
    // Without max_amount the record's default stands, 5,000,000 cents or 50,000.00 yuan.
    method.maxAmount = Money::fromJson(json["max_amount"], method.maxAmount);
    method.remark = json["remark"].string();
    return method;
}

FormFieldConfig FormFieldConfig::fromJson(const Json& json)
{
    static const QHash<QString, FormFieldType> types{{"phone", FormFieldType::phone},
                                                     {"number", FormFieldType::number},
                                                     {"bankCard", FormFieldType::bankCard},
                                                     {"idCard", FormFieldType::idCard},
                                                     {"select", FormFieldType::select}};
    json.object();
    FormFieldConfig field;
    field.key = json["key"].string();
    field.label = json["label"].string();
    field.hint = json["hint"].string();
    // An unknown type becomes a plain text field instead of an error, so the field can still be
    // filled in.
    field.type = types.value(json["type"].string(), FormFieldType::text);
    field.required = json["required"].boolean(true);
    if (!json["options"].isNull() && !json["options"].isArray())
        throw JsonError("options is no list");
    for (const auto& option : json["options"].items())
        field.options.append(option.string());
    field.maxLength = json["maxLength"].optInteger();
    field.regex = json["regex"].string();
    return field;
}

WithdrawMethod WithdrawMethod::fromJson(const Json& json)
{
    json.object();
    json["sort"].optInteger();
    WithdrawMethod method;
    method.id = json["id"].integer();
    method.name = json["name"].string();
    method.icon = json["icon"].string();
    // A missing form counts as an empty list, so form() returns a form without fields and not
    // nullopt.
    method.fields = json["fields"].string("[]");
    method.minAmount = Money::fromJson(json["min_amount"]);
    method.maxAmount = Money::fromJson(json["max_amount"], method.maxAmount);
    method.fee = json["fee"].number();
    // A method sent without a status counts as enabled, since isEnabled() asks for 1.
    method.status = json["status"].integer(1);
    return method;
}

std::optional<QList<FormFieldConfig>> WithdrawMethod::form() const
{
    try {
        const auto parsed = Json::parse(fields.toUtf8());
        if (!parsed.isArray())
            throw JsonError("the form is no list");
        // One unreadable field throws out of list(), so the form is given up whole and not offered
        // with a gap.
        return parsed.list(&FormFieldConfig::fromJson);
    } catch (const std::exception& error) {
        logLine("Withdraw") << "Parse form fields error:" << error.what();
        return std::nullopt;
    }
}

} // namespace jorvex
