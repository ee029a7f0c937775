#include "shared/views/layout/ReaderPresence.h"

#include <utility>

namespace jorvex {

ReaderPresence::ReaderPresence(QObject* parent) : QObject(parent)
{
    QAccessible::installActivationObserver(this);
}

ReaderPresence::~ReaderPresence()
{
    QAccessible::removeActivationObserver(this);
}

void ReaderPresence::accessibilityActiveChanged(bool active)
{
    // As the platform's accessibility bridge comes or goes.
    if (std::exchange(listens_, active) != active)
        emit listensChanged();
}

} // namespace jorvex
