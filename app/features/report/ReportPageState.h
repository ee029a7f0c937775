#pragma once

#include "core/router/PageState.h"

namespace jorvex {

/// The report page for a target of the given type ("user" or "group"). Other features open it by address:
///
///     makeAddress({"report", "user", id}, {{"name", name}})
Page reportPage(const QString& targetId, const QString& targetType, const QString& name);

/// Reports a user or a group to the service. The page closes once the report is accepted.
class ReportPageState : public PageState {
    Q_OBJECT
    Q_CLASSINFO("arguments", "targetId,targetType")
    QML_ELEMENT
    /// The id of the chosen reason; empty at first.
    Q_PROPERTY(QString reason MEMBER reason_ NOTIFY changed)
    Q_PROPERTY(bool submitting MEMBER submitting_ NOTIFY changed)

public:
    Q_INVOKABLE void submit(const QString& description);

private:
    Task<> submitReport(QString description);

    QString reason_;
    bool submitting_ = false;
};

} // namespace jorvex
