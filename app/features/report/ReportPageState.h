#pragma once

#include "core/router/PageState.h"

namespace jorvex {

Page userReportPage(const QString& userId, const QString& name);
Page groupReportPage(const QString& groupId, const QString& name);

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
