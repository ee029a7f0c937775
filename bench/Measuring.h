#pragma once

#include <QElapsedTimer>
#include <QEventLoop>
#include <QQuickItem>
#include <QQuickWindow>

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

/// The 95th-percentile time of a frame, in ms, while a list scrolls from its bottom to its top.
inline double scrollFrameTime(QQuickItem& list)
{
    constexpr double pixelsPerFrame = 96;
    QList<double> frames;
    while (list.property("contentY").toDouble() > list.property("originY").toDouble() + 1) {
        QElapsedTimer timer;
        timer.start();
        list.setProperty("contentY", list.property("contentY").toDouble() - pixelsPerFrame);
        drawFrame(*list.window());
        frames.append(milliseconds(timer));
    }
    return percentile(frames, 0.95);
}

} // namespace jorvex::bench
