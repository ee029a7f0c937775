#pragma once

#include "core/async/Task.h"

#include <QQuickItem>

namespace jorvex {

/// The item as it is drawn, at `ratio` device pixels to a logical one, as a PNG; empty when the item is not
/// on view or could not be drawn. It belongs to the item and ends with it.
Task<QByteArray> renderItemPng(QQuickItem* item, qreal ratio = 3.0);

} // namespace jorvex
