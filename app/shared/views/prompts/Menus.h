#pragma once

#include "core/async/Task.h"

#include <QJSValue>
#include <QQuickItem>

namespace jorvex {

/// The context menu, for views whose actions need no page state.
class Menus : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    /// Opens it at a point of the item. While the item lives, `chosen` gets the key, or an empty one.
    Q_INVOKABLE static void show(QQuickItem* item, qreal x, qreal y, const QVariantList& actions,
                                 const QJSValue& chosen);
};

} // namespace jorvex
