#pragma once

#include <QString>

namespace jorvex {

struct ResetForm {
    QString phone;
    QString code;
    QString newPassword;
    QString repeatedPassword;
};

// Each of these is the first thing that is wrong, and empty when the request may be sent.
QString resetPhoneProblem(const QString& phone);
QString resetFormProblem(const ResetForm& form);

} // namespace jorvex
