#pragma once

#include "core/async/Task.h"

#include <QJsonObject>
#include <QObject>
#include <QVariantList>

namespace jorvex {

/// The groups that the viewer and the person of a profile are both in, as the server lists them.
class CommonGroups : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    bool isLoading() const { return loading_; }
    int count() const { return int(groups_.size()); }
    /// The rows of the list page: {"id", "name", "avatar", "members", "isChannel"}.
    QVariantList rows() const;

    /// A failure leaves the list empty.
    Task<> load(QString userId);

signals:
    void changed();

private:
    QList<QJsonObject> groups_;
    bool loading_ = true;
};

} // namespace jorvex
