#pragma once

#include "core/services/rtc/VideoSurfaces.h"

#include <QColor>
#include <QQuickWindow>
#include <QStringList>
#include <QTimer>
#include <QVideoFrame>
#include <QVideoSink>
#include <QtEndian>

#include <optional>

namespace jorvex {

/// Paints pictures of one colour into an on-screen video view, as the engine paints a stream into the view
/// it was bound to: ten a second, until it stops.
class PaintedCamera {
public:
    PaintedCamera()
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] { paint(); });
    }

    void start(int viewId, QColor colour)
    {
        viewId_ = viewId;
        colour_ = colour;
        paint();
        timer_.start(100);
    }
    void stop() { timer_.stop(); }

private:
    void paint() const
    {
        auto* sink = qobject_cast<QVideoSink*>(VideoSurfaces::find(viewId_));
        if (!sink)
            return;
        QVideoFrame frame(QVideoFrameFormat(QSize(64, 48), QVideoFrameFormat::Format_RGBX8888));
        if (!frame.map(QVideoFrame::WriteOnly))
            return;
        const quint32 pixel = qToLittleEndian(quint32(colour_.red()) | quint32(colour_.green()) << 8 |
                                              quint32(colour_.blue()) << 16 | 0xFF000000u);
        for (int row = 0; row < frame.height(); ++row) {
            auto* line = reinterpret_cast<quint32*>(frame.bits(0) + row * frame.bytesPerLine(0));
            std::fill(line, line + frame.width(), pixel);
        }
        frame.unmap();
        sink->setVideoFrame(frame);
    }

    QTimer timer_;
    int viewId_ = 0;
    QColor colour_;
};

/// The view that a scripted room was last asked to paint into, by the words it logged: "preview" for the
/// own camera, "remote <user>" for a remote user.
inline std::optional<int> lastBoundView(const QStringList& calls, const QString& stream)
{
    for (auto line = calls.rbegin(); line != calls.rend(); ++line) {
        const auto words = line->split(' ');
        if (line->startsWith(stream + ' ') && words.size() == stream.count(' ') + 2) {
            bool number = false;
            const auto viewId = words.back().toInt(&number);
            if (number)
                return viewId;
        }
    }
    return std::nullopt;
}

/// How many of a few points in the middle of an area of the window show about that colour, out of five.
inline int pointsOfColour(QQuickWindow& window, const QRectF& area, QColor colour)
{
    const auto picture = window.grabWindow();
    const auto scale = picture.width() / qreal(window.width());
    int near = 0;
    for (const auto [x, y] : {std::pair{0.5, 0.5}, {0.35, 0.35}, {0.65, 0.35}, {0.35, 0.65}, {0.65, 0.65}}) {
        const QColor seen = picture.pixel(
            (QPointF(area.left() + x * area.width(), area.top() + y * area.height()) * scale).toPoint());
        near += std::abs(seen.red() - colour.red()) < 40 && std::abs(seen.green() - colour.green()) < 40 &&
                std::abs(seen.blue() - colour.blue()) < 40;
    }
    return near;
}

/// Whether something is drawn in the middle of an area that differs from what lies just left of it: an avatar
/// on its tile, say, rather than the tile alone.
inline bool standsOut(QQuickWindow& window, const QRectF& area)
{
    const auto picture = window.grabWindow();
    const auto scale = picture.width() / qreal(window.width());
    const QColor beside = picture.pixel((QPointF(area.left() - 3, area.center().y()) * scale).toPoint());
    return pointsOfColour(window, area, beside) <= 2;
}

} // namespace jorvex
