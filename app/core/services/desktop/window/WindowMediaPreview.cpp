/*
 * Lets the page around this item answer the window's close button: a handler registered on
 * completion closes that page if it is current and can go back, and destruction withdraws it.
 */
#include "core/services/desktop/window/WindowMediaPreview.h"

#include "core/router/PageEntry.h"

namespace jorvex {

WindowMediaPreview::~WindowMediaPreview()
{
    if (service_)
        service_->unregisterPreviewClose(this);
}

void WindowMediaPreview::componentComplete()
{
    QQuickItem::componentComplete();
    service_ = &windowServiceProvider();
    service_->registerPreviewClose(this, [this] {
        auto* page = PageEntry::qmlAttachedProperties(this);
        if (!page || !page->isCurrent() || !page->canGoBack())
            return false;
        page->close();
        return true;
    });
}

} // namespace jorvex
