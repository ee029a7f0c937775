#pragma once

#include "core/router/PageState.h"
#include "core/services/session/AuthService.h"

namespace jorvex {

/// Completes a sign-in from a new device with its SMS code. Arguments: "ticket" and "choices".
class DeviceVerificationState : public PageState {
    Q_OBJECT
    Q_CLASSINFO("arguments", "ticket,choices")
    QML_ELEMENT
    Q_PROPERTY(bool submitting MEMBER submitting_ NOTIFY changed)
    Q_PROPERTY(QString error MEMBER error_ NOTIFY changed)

public:
    Q_INVOKABLE void verify(const QString& code) { submit(code.trimmed()); }

private:
    Task<> submit(QString code);
    void show(bool submitting, const QString& error = {});

    AuthService& auth_ = authServiceProvider();
    bool submitting_ = false;
    QString error_;
};

} // namespace jorvex
