#pragma once

#include <QElapsedTimer>
#include <QEventLoop>
#include <QQuickItem>
#include <QQuickWindow>

#include <algorithm>
#include <iostream>

// What the floor and the client measure in the same way. Both draw on the UI thread (the basic render loop).
namespace jorvex::bench {

inline double milliseconds(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

inline double percentile(QList<double> values, double share)
{
    std::ranges::sort(values);
    return values.at(qsizetype(share * double(values.size() - 1)));
}

inline void report(const char* name, double value)
{
    std::cout << name << ' ' << value << std::endl;
}

inline void drawFrame(QQuickWindow& window)
{
    QEventLoop loop;
    QObject::connect(&window, &QQuickWindow::frameSwapped, &loop, &QEventLoop::quit);
    window.update();
    loop.exec();
}

/// How long the frames took while a list scrolled from its bottom to its top.
struct ScrollFrames {
    /// The 95th-percentile frame, in ms.
    double p95 = 0;
    /// The share of frames that missed a 60 Hz display's frame, in per cent.
    double slowPercent = 0;

    void report() const
    {
        bench::report("frame_ms", p95);
        bench::report("slow_frames_pct", slowPercent);
    }
};

inline ScrollFrames scrollFrames(QQuickItem& list)
{
    constexpr double pixelsPerFrame = 96;
    constexpr double displayFrameMs = 1000.0 / 60;
    QList<double> frames;
    while (list.property("contentY").toDouble() > list.property("originY").toDouble() + 1) {
        QElapsedTimer timer;
        timer.start();
        list.setProperty("contentY", list.property("contentY").toDouble() - pixelsPerFrame);
        drawFrame(*list.window());
        frames.append(milliseconds(timer));
    }
    const auto slow = std::ranges::count_if(frames, [](double frame) { return frame > displayFrameMs; });
    return {percentile(frames, 0.95), 100.0 * double(slow) / double(std::max<qsizetype>(frames.size(), 1))};
}

} // namespace jorvex::bench
