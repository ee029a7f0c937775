#pragma once

#include "core/services/media/MediaReference.h"
#include "core/services/media/MediaSession.h"

#include <QPointF>

namespace jorvex {

/// One gesture that takes a picture or a video out of the window as a file. A copy is staged and handed to
/// the system's drag; when the button goes up over the desktop before the copy is ready, it is saved there.
/// It keeps itself alive while it works, and its temporary files go with it.
class DesktopImageDrag : public QObject, public std::enable_shared_from_this<DesktopImageDrag> {
public:
    DesktopImageDrag(MediaReference source, bool isVideo);
    ~DesktopImageDrag() override;

    /// Starts staging early.
    void prepare();
    /// Whether the file reached a drop target or the desktop.
    Task<bool> start();
    /// The button went up at this physical pixel of the window.
    void release(QPointF position);
    void cancel();

    bool released() const { return released_; }
    /// Whether it got as far as claiming its name on the desktop.
    bool dropReserved() const { return dropReserved_; }

private:
    bool isWanted() const;
    template <class T>
    void liveUntil(Task<T> task);
    Task<bool> stage();
    Task<bool> run();
    Task<bool> saveToDesktop();
    Task<> askDropDirectory(QPointF position);
    Task<bool> reserveDrop();
    void deleteReservation();

    const MediaSessionRef session_ = MediaSession::current();
    const MediaReference source_;
    const bool isVideo_;
    const QString name_;
    const QString stagedPath_;
    /// Empty unless the file there is this drag's.
    QString reservedPath_;

    CancelToken cancel_;
    /// The desktop folder, or empty when the button went up anywhere else.
    Completer<QString> releaseDir_;
    std::optional<Task<bool>> staging_;
    std::optional<Task<bool>> reservation_;
    bool started_ = false;
    bool released_ = false;
    bool nativeDragBegun_ = false;
    bool dropReserved_ = false;
    bool finished_ = false;
};

} // namespace jorvex
