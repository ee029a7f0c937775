#pragma once

#include "tools/devserver/Routes.h"

// The rules that the endpoints for signing in, registering and securing an account share.
namespace jorvex::devserver {

/// Sends a code that is good for one purpose, once, for five minutes.
void sendSmsCode(Backend& backend, const QString& purpose, const QString& phone);
/// Refuses a wrong or expired code.
void checkSmsCode(Backend& backend, const QString& purpose, const QString& phone, const QString& code);
/// Checks the code and uses it up.
void redeemSmsCode(Backend& backend, const QString& purpose, const QString& phone, const QString& code);

/// The body's "phone", which must be well-formed and belong to nobody.
QString unusedPhone(const Request& request);
/// A password from the body, which must be of an allowed length.
QString newPassword(const Request& request, const QString& key);
/// Why the login name cannot be had by this user, or by a new one; empty when it can.
QString usernameProblem(Backend& backend, const QString& username, const User* claimant = nullptr);

Device deviceOf(const Request& request);
/// Opens a session, and returns the {"token", "user"} of a successful sign-in.
QJsonObject signIn(Backend& backend, User& user, const Device& device);

} // namespace jorvex::devserver
