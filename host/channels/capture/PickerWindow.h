#pragma once

#include "host/channels/capture/OverlayWindow.h"
#include "host/channels/capture/RegionSelection.h"
#include "host/channels/capture/Snapshot.h"

#include <QFont>

namespace jorvex::host {

inline constexpr char pickerTitle[] = "截图";

/// One monitor's share of the region picker: the dimmed snapshot, the selection and its label. Each monitor
/// has a window of its own because each may have its own scale.
class PickerWindow : public OverlayWindow {
public:
    PickerWindow(QScreen& screen, const Snapshot& snapshot, const RegionSelection& selection, QObject& owner);

    /// Redraws what a change of the selection has touched.
    void refresh();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    /// Empty while the pointer is on another monitor.
    QRect label() const;
    void paintSelection(QPainter& painter) const;

    const Snapshot& snapshot_;
    const RegionSelection& selection_;
    QRect monitor_;
    /// From the virtual screen's physical pixels to the window's logical ones.
    QTransform toWindow_;
    int unit_;
    QFont font_;
    QRect marked_;
};

} // namespace jorvex::host
