#include "shared/views/paint/LineIcon.h"

#include "core/utils/Log.h"

#include <QImageReader>
#include <QPainter>

#include <cmath>

namespace jorvex {

LineIcon::LineIcon(QQuickItem* parent) : PaintedPicture(parent)
{
    setImplicitSize(24, 24);
    connect(this, &LineIcon::changed, this, &PaintedPicture::repaint);
}

void LineIcon::paint(QPainter* painter)
{
    // The vector picture is rendered for the pixels it will fill, so it stays sharp at any scale.
    const auto* target = static_cast<const QImage*>(painter->device());
    QImageReader reader(source_);
    reader.setScaledSize(target->size());
    auto picture = reader.read();
    const bool ready = !picture.isNull();
    if (std::exchange(ready_, ready) != ready)
        emit readyChanged();
    if (!ready) {
        if (!source_.isEmpty())
            logLine("Icon") << "Unreadable icon" << source_ << reader.errorString();
        return;
    }
    picture = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    {
        // Only the drawn strokes keep their coverage, in the wanted colour.
        QPainter tint(&picture);
        tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
        tint.fillRect(picture.rect(), color_);
    }
    picture.setDevicePixelRatio(target->devicePixelRatio());
    painter->drawImage(QPointF(0, 0), picture);
}

} // namespace jorvex
