/*
 * Announces a new count whenever rows come or go, and a new status only when the loading flag or
 * the error text really differs.
 */
#include "core/state/ListModel.h"

namespace jorvex {

ListModelBase::ListModelBase(QObject* parent) : QAbstractListModel(parent)
{
    connect(this, &QAbstractItemModel::rowsInserted, this, &ListModelBase::countChanged);
    connect(this, &QAbstractItemModel::rowsRemoved, this, &ListModelBase::countChanged);
}

void ListModelBase::setStatus(bool loading, const QString& error)
{
    if (loading == loading_ && error == error_)
        return;
    loading_ = loading;
    error_ = error;
    emit statusChanged();
}

} // namespace jorvex
