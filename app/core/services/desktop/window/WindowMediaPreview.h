#pragma once

#include "core/services/desktop/window/WindowService.h"

#include <QQuickItem>

namespace jorvex {

/// Marks the page or dialog that holds it as a preview: the window's close button closes that page first,
/// and the window may be made smaller meanwhile. It shows its children, if it has any, unchanged.
class WindowMediaPreview : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT

public:
    using QQuickItem::QQuickItem;
    ~WindowMediaPreview() override;

protected:
    void componentComplete() override;

private:
    QPointer<WindowService> service_;
};

} // namespace jorvex
