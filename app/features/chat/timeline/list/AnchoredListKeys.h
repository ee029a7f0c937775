#pragma once

#include "core/async/Clock.h"

#include <QPointer>
#include <QQuickItem>

namespace jorvex {

class AnchoredList;

/// Tab and Shift+Tab past the edges of an AnchoredList's view. Only the rows in view take the keyboard, so
/// the window's own focus chain would leave the list at the last row that shows; this one brings the next row
/// in and gives its control the focus, and lets the focus go only at the newest row and at the oldest one
/// there is. At the oldest row loaded so far it waits for older rows while they may still come, but not
/// for a page that does not come: then the key goes on, and goes on at once there until rows come.
class AnchoredListKeys : public QObject {
public:
    /// How long a press at the oldest row waits for older rows.
    static constexpr Duration patience = 5s;

    explicit AnchoredListKeys(AnchoredList& list) : list_(list) {}

    /// Takes the keys of the window that the list is now in.
    void watch(QQuickWindow* window);
    void setOlderToCome(bool toCome) { olderToCome_ = toCome; }
    /// Goes on with a step that waits, once the list has laid out what came.
    void resume();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// Gives the focus to the next control on screen beyond the row that holds it, bringing rows in until one
    /// has a control; tells whether one had.
    bool step(QQuickItem& from, bool forward);
    /// Lets a waiting press go on out of the list, as at the oldest row there is.
    void goOn(QQuickItem& from);

    AnchoredList& list_;
    QPointer<QObject> window_;
    bool olderToCome_ = false;
    /// The control that Shift+Tab left at the oldest row, while it waits for older rows.
    QPointer<QQuickItem> waiting_;
    Timer patienceEnd_;
    /// The number of rows when older ones last failed to come in time, or -1; while the list holds as many,
    /// no press waits.
    int stalledAt_ = -1;
};

} // namespace jorvex
