/*
 * Leads one pick from start() to its signal: it hides the main window if asked, waits for the
 * redraw, freezes the monitors in a snapshot and covers each with a picker window. Input to those
 * windows passes through eventFilter(), which either cancels or updates the one selection_ they
 * were all given. The endings share close(), which cuts the connections and restores the main
 * window before the signal goes out.
 */
#include "host/channels/capture/RegionPicker.h"

#include "host/channels/capture/PickerWindow.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

namespace jorvex::host {
namespace {

/// Time for the windows behind the hidden main window to redraw themselves.
constexpr std::chrono::milliseconds snapshotDelay(250);

bool isCancelling(const QEvent& event)
{
    switch (event.type()) {
    case QEvent::Close:
        return true;
    case QEvent::KeyPress:
        return static_cast<const QKeyEvent&>(event).key() == Qt::Key_Escape;
    case QEvent::MouseButtonPress:
        return static_cast<const QMouseEvent&>(event).button() == Qt::RightButton;
    default:
        return false;
    }
}

// The pointer may lie on no screen, for instance in a gap of the layout. The fallback needs a
// primary screen; the caller has one, as it comes here only after a snapshot has succeeded.
QScreen& screenUnderPointer()
{
    auto* screen = QGuiApplication::screenAt(QCursor::pos());
    return screen ? *screen : *QGuiApplication::primaryScreen();
}

} // namespace

RegionPicker::RegionPicker(QWindow& mainWindow, Desktop& desktop, QObject* parent)
    : QObject(parent), mainWindow_(mainWindow), desktop_(desktop)
{
    hidingDelay_.setSingleShot(true);
    connect(&hidingDelay_, &QTimer::timeout, this, &RegionPicker::freezeScreen);

    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &RegionPicker::onFocusWindowChanged);
    // A new layout no longer matches the snapshot's coordinates or the windows laid over the
    // monitors, so the pick ends.
    connect(qGuiApp, &QGuiApplication::screenAdded, this, &RegionPicker::cancel);
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, &RegionPicker::cancel);
    for (const auto* screen : QGuiApplication::screens())
        connect(screen, &QScreen::geometryChanged, this, &RegionPicker::cancel);
}

void RegionPicker::start(bool hideWindow)
{
    // Can emit failed() before start() returns, so the signals have to be connected before the
    // call.
    if (!desktop_.canCaptureScreen() || Snapshot::virtualScreen().isEmpty())
        fail();
    else if (hideWindow && mainWindow_.isVisible())
        hideMainWindow();
    else
        freezeScreen();
}

void RegionPicker::hideMainWindow()
{
    // Off the screen rather than transparent, which a window can be only under a compositor.
    inputTrap_ = new OverlayWindow(pickerTitle, *this);
    // With the virtual screen's corner at (-1920, 0), the trap lies at (-1928, -8), outside all
    // monitors.
    inputTrap_->setGeometry(QRect(Snapshot::virtualScreen().topLeft() - QPoint(8, 8), QSize(1, 1)));
    inputTrap_->installEventFilter(this);
    inputTrap_->setVisible(true);
    // A window can grab input only once it is shown.
    inputTrap_->setKeyboardGrabEnabled(true);
    inputTrap_->setMouseGrabEnabled(true);

    // close() goes by this flag, so from here on a cancel also brings the main window back.
    mainWindowHidden_ = true;
    desktop_.hideAtOnce(mainWindow_);
    hidingDelay_.start(snapshotDelay);
}

void RegionPicker::freezeScreen()
{
    // Whoever asked for the main window to be left out must not get a picture with it.
    if (mainWindowHidden_ && mainWindow_.isVisible())
        return fail();
    // Taken before the picker windows are shown, or they would be in the picture.
    snapshot_ = Snapshot::take();
    if (snapshot_.picture.isNull())
        return fail();
    // The trap holds the input until the picture is taken. It can be deleted directly because this
    // method runs from start() or the timer, not from one of the trap's own events.
    delete std::exchange(inputTrap_, nullptr);

    const auto& current = screenUnderPointer();
    selection_.emplace(snapshot_.bounds, desktop_.windowFrames());
    // Chooses the window beneath the pointer at once, without waiting for the first mouse move.
    selection_->moveTo(physicalPoint(current, QCursor::pos() - current.geometry().topLeft()));
    for (auto* screen : QGuiApplication::screens()) {
        auto* window = windows_.emplace_back(new PickerWindow(*screen, snapshot_, *selection_, *this));
        window->installEventFilter(this);
        window->setVisible(true);
        if (screen == &current)
            window->requestActivate();
    }
}

bool RegionPicker::eventFilter(QObject* window, QEvent* event)
{
    if (isCancelling(*event)) {
        cancel();
        return true;
    }
    // Without a selection, as while the trap is up, mouse events can cancel but not choose.
    const auto type = event->type();
    if (selection_ &&
        (type == QEvent::MouseMove || type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease))
        onMouse(*static_cast<QWindow*>(window), *static_cast<QMouseEvent*>(event));
    return false;
}

void RegionPicker::onMouse(const QWindow& window, const QMouseEvent& event)
{
    const auto point = physicalPoint(*window.screen(), event.position());
    const bool left = event.button() == Qt::LeftButton;
    if (left && event.type() == QEvent::MouseButtonPress)
        selection_->press(point);
    else
        selection_->moveTo(point);

    // A release counts only after a press that the selection has seen. One that belongs to a press
    // from before the freeze does not end the pick.
    if (left && event.type() == QEvent::MouseButtonRelease && selection_->isPressed())
        return finish();
    for (auto* each : windows_)
        each->refresh();
}

void RegionPicker::onFocusWindowChanged(QWindow* window)
{
    // Focus still wanders while the main window hides and the pickers appear, so losing it cancels
    // only after a picker window has had it.
    if (windows_.contains(window))
        hadFocus_ = true;
    else if (hadFocus_)
        cancel();
}

void RegionPicker::finish()
{
    // A click where no window lies leaves an empty rectangle, which counts as a cancel and not as
    // a failure.
    if (!selection_->isUsable())
        return cancel();
    const auto region = snapshot_.copy(selection_->rect());
    if (region.isNull())
        return fail();
    close();
    emit picked(region);
}

void RegionPicker::cancel()
{
    close();
    emit cancelled();
}

void RegionPicker::fail()
{
    close();
    emit failed();
}

void RegionPicker::close()
{
    hidingDelay_.stop();
    // Has to precede the restoring below: the focus change that this causes would otherwise call
    // cancel() and emit a second signal.
    qGuiApp->disconnect(this);
    for (auto* screen : QGuiApplication::screens())
        screen->disconnect(this);

    // The main window comes back first, so that the desktop does not flash up in between.
    if (mainWindowHidden_)
        desktop_.showAgain(mainWindow_);
    // The windows are hidden and not deleted, since this may run inside an event of one of them.
    // The filter goes first, so that events caused by the hiding do not come back here.
    for (auto* window : findChildren<QWindow*>()) {
        window->removeEventFilter(this);
        window->setVisible(false);
    }
    if (mainWindow_.isVisible() && mainWindow_.visibility() != QWindow::Minimized)
        mainWindow_.requestActivate();
}

} // namespace jorvex::host
