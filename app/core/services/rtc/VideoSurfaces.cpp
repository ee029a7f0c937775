/*
 * Keeps one table for the whole process from view numbers to sinks. Numbers count up from 1 and
 * removal does not free them for reuse, so an outdated number finds null, not another view.
 */
#include "core/services/rtc/VideoSurfaces.h"

#include <QHash>
#include <QPointer>

namespace jorvex {
namespace {

struct Registry {
    // A QPointer becomes null when its sink is destroyed, even if remove() was not called.
    QHash<int, QPointer<QObject>> sinks;
    int next = 0;
};

Registry& registry()
{
    static Registry instance;
    return instance;
}

} // namespace

int VideoSurfaces::add(QObject* sink)
{
    auto& surfaces = registry();
    surfaces.sinks.insert(++surfaces.next, sink);
    return surfaces.next;
}

void VideoSurfaces::remove(int viewId)
{
    registry().sinks.remove(viewId);
}

QObject* VideoSurfaces::find(int viewId)
{
    return registry().sinks.value(viewId);
}

} // namespace jorvex
