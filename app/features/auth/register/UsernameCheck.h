#pragma once

#include "core/network/ApiClient.h"

#include <QQmlEngine>

namespace jorvex {

/// Asks the server, once the typing pauses, whether a login name is free.
class UsernameCheck : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The check belongs to the registration page")
    Q_PROPERTY(Availability availability READ availability NOTIFY changed)

public:
    enum Availability { Unknown, Checking, Available, Refused };
    Q_ENUM(Availability)

    explicit UsernameCheck(ApiClient& api) : api_(api) {}

    Availability availability() const { return availability_; }
    /// Why the name stops the registration for now; empty when it does not.
    QString objection() const;
    void setName(const QString& name);

signals:
    void changed();

private:
    Task<> ask();

    ApiClient& api_;
    QString name_;
    Availability availability_ = Unknown;
    QString serverMessage_;
    Generation edits_;
    Timer debounce_;
};

} // namespace jorvex
