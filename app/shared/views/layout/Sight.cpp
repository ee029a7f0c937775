/*
 * Measures which share of its parent's area shows and signals when that share changes. follow()
 * ties look() to the frames of the current window, a change of the application's lifecycle state
 * also calls it, and measure() does the geometry.
 */
#include "shared/views/layout/Sight.h"

#include "core/platform/AppLifecycle.h"

namespace jorvex {

Sight::Sight(QQuickItem* parent) : QQuickItem(parent)
{
    connect(this, &QQuickItem::windowChanged, this, &Sight::follow);
    connect(&appLifecycleProvider(), &AppLifecycle::stateChanged, this, &Sight::look);
    follow(window());
}

Sight::~Sight()
{
    // The base class leaves its window when this part of the object is already gone.
    disconnect(this, &QQuickItem::windowChanged, this, nullptr);
}

void Sight::follow(QQuickWindow* window)
{
    disconnect(frames_);
    if (!window)
        return;
    frames_ = connect(window, &QQuickWindow::afterAnimating, this, &Sight::look);
    // Asks for a frame, so that a first look comes even if nothing else makes the window draw.
    window->update();
}

void Sight::look()
{
    if (const auto now = measure(); now != std::exchange(fraction_, now))
        emit fractionChanged();
}

qreal Sight::measure() const
{
    if (!window() || !isVisible() || appLifecycleProvider().state() == AppLifecycleState::hidden)
        return 0;
    const auto inScene = [](const QQuickItem* item) { return item->mapRectToScene({{}, item->size()}); };
    const auto whole = inScene(parentItem());
    auto seen = whole & QRectF({}, window()->size());
    for (const auto* ancestor = parentItem(); ancestor; ancestor = ancestor->parentItem()) {
        if (ancestor->opacity() == 0)
            return 0;
        if (ancestor->clip())
            seen &= inScene(ancestor);
    }
    // A parent of 200 by 100 with its lower half clipped gives 200 * 50 / 20000 = 0.5. A parent
    // without area ends as empty, which keeps the division from a zero divisor.
    return seen.isEmpty() ? 0 : seen.width() * seen.height() / (whole.width() * whole.height());
}

} // namespace jorvex
