/*
 * Grabs a live item from its window at a chosen scale and encodes the result in memory as PNG
 * bytes, suspending in between until the grab has been rendered.
 */
#include "shared/views/paint/ItemPicture.h"

#include "core/async/Await.h"

#include <QBuffer>
#include <QQuickItemGrabResult>

namespace jorvex {

Task<QByteArray> renderItemPng(QQuickItem* item, qreal ratio)
{
    if (!item->window() || item->width() <= 0 || item->height() <= 0)
        co_return {};
    // A 100 by 40 item at ratio 3 is grabbed at 300 by 120 pixels.
    const auto grab = item->grabToImage((item->size() * ratio).toSize());
    if (!grab)
        co_return {};
    co_await signalled(grab.data(), &QQuickItemGrabResult::ready);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!grab->image().save(&buffer, "PNG"))
        co_return {};
    co_return png;
}

} // namespace jorvex
