/*
 * Rules for codes, phones, passwords and login names that several endpoints share. A code is
 * stored under its purpose and phone, checked there and removed when redeemed. Input that breaks a
 * rule is refused by throwing, except in usernameProblem(), which returns the reason as text.
 */
#include "tools/devserver/Credentials.h"

#include <QRandomGenerator>
#include <QRegularExpression>

namespace jorvex::devserver {
namespace {

constexpr int codeLifetimeSeconds = 5 * 60;
constexpr int guessesPerCode = 5;

struct SmsCodes {
    static constexpr auto section = "sms";
    struct Code {
        QString digits;
        QDateTime expiresAt;
        int wrongGuesses = 0;
    };
    // One code per purpose and phone: a code sent for one purpose does not pass for another, and a
    // new one replaces the old together with its count of wrong guesses.
    QMap<std::pair<QString, QString>, Code> byPurposeAndPhone;
};

} // namespace

void sendSmsCode(Backend& backend, const QString& purpose, const QString& phone)
{
    require(!phone.isEmpty(), {400, "请先绑定手机号"});
    // The upper bound is exclusive, so the number runs from 100000 to 999999 and has six digits
    // without padding.
    const auto digits = QString::number(QRandomGenerator::system()->bounded(100'000, 1'000'000));
    backend.state<SmsCodes>().byPurposeAndPhone[{purpose, phone}] = {digits,
                                                                     now().addSecs(codeLifetimeSeconds)};
    emit backend.smsSent(phone, digits);
}

void checkSmsCode(Backend& backend, const QString& purpose, const QString& phone, const QString& code)
{
    // A pair that was never sent a code gets an empty entry here, which the first condition below
    // refuses.
    auto& sent = backend.state<SmsCodes>().byPurposeAndPhone[{purpose, phone}];
    // After five refusals even the right code fails, until sendSmsCode() stores a new one. A code
    // is already expired at the very second of expiresAt.
    if (sent.digits.isEmpty() || sent.digits != code || sent.expiresAt <= now() ||
        sent.wrongGuesses >= guessesPerCode) {
        ++sent.wrongGuesses;
        throw Refusal{400, "验证码错误"};
    }
}

void redeemSmsCode(Backend& backend, const QString& purpose, const QString& phone, const QString& code)
{
    checkSmsCode(backend, purpose, phone, code);
    backend.state<SmsCodes>().byPurposeAndPhone.remove({purpose, phone});
}

QString unusedPhone(const Request& request)
{
    // An optional plus and 7 to 15 digits. Unlike $, \z does not let a trailing line break
    // through.
    static const QRegularExpression wellFormed(R"(^\+?[0-9]{7,15}\z)");
    const auto phone = request.text("phone");
    require(phone.contains(wellFormed));
    require(!request.backend.accounts().findByPhone(phone), {400, "该手机号已被使用"});
    return phone;
}

QString newPassword(const Request& request, const QString& key)
{
    const auto password = request.text(key);
    require(password.size() >= 6 && password.size() <= 20, {400, "参数错误：用户名3-20位，密码6-20位"});
    return password;
}

QString usernameProblem(Backend& backend, const QString& username, const User* claimant)
{
    static const QRegularExpression forbidden("[^A-Za-z0-9_]");
    if (username.size() < 3)
        return "用户名至少3位";
    if (username.size() > 20)
        return "用户名最多20位";
    if (username.contains(forbidden))
        return "用户名只能包含字母、数字和下划线";
    const auto* holder = backend.accounts().findByName(username);
    // A user may keep their own name. Without a claimant, any holder makes the name taken.
    return holder && holder != claimant ? "该用户名已被使用" : "";
}

Device deviceOf(const Request& request)
{
    return {request.requiredText("device_id"), request.text("device_type"), request.text("device_name")};
}

QJsonObject signIn(Backend& backend, User& user, const Device& device)
{
    // Relies on a new session already having a token; the last one is handed to the client.
    return {{"token", backend.openSession(user, device).tokens.last().value}, {"user", user.ownJson()}};
}

} // namespace jorvex::devserver
