#pragma once

#include "core/services/session/AuthService.h"

namespace jorvex {

/// What the user has entered on the two steps of the registration.
struct RegisterForm {
    bool byPhone = false;
    QString username;
    QString phone;
    QString code;
    QString password;
    QString repeatedPassword;
    QString nickname;
    QString inviteCode;
    bool agreed = false;
};

// Each of these is the first thing that is wrong with its step, and empty when the user may go on.
QString accountStepProblem(const RegisterForm& form, const QString& nameObjection);
QString profileStepProblem(const RegisterForm& form, bool requireInviteCode);

/// Only the chosen identity is sent.
Registration registrationOf(const RegisterForm& form);

} // namespace jorvex
