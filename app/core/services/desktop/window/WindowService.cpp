/*
 * Places the main window, remembers its geometry per account and decides what its close button
 * does. An event filter on the window drives it: moves and resizes arm a delayed save, and a close
 * event passes only once allowsClose() agrees. Signing in or out saves under the old account's
 * keys first, then switches the mode and places the window anew. Registered previews lower the
 * minimum size and suspend saving until the last of them is gone.
 */
#include "core/services/desktop/window/WindowService.h"

#include "core/async/Await.h"
#include "core/platform/AppLifecycle.h"
#include "core/utils/Log.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace jorvex {
namespace {

constexpr QSize signInSize(430, 620);
constexpr QSize signInMinimum(360, 450);
constexpr QSize mainSize(1200, 800);
constexpr QSize mainMinimum(800, 600);
constexpr QSize previewMinimum(420, 360);
/// How far the window's corner may lie above or to the left of a display.
constexpr int overhang = 50;
constexpr double largestCoordinate = 32767;
constexpr Duration saveDelay = 500ms;

constexpr auto widthKey = "window_width";
constexpr auto heightKey = "window_height";
constexpr auto xKey = "window_x";
constexpr auto yKey = "window_y";
constexpr auto maximizedKey = "window_maximized";

/// The display on which a window with its corner there would open, if any.
QScreen* screenOfPosition(QPoint position)
{
    const auto screens = QGuiApplication::screens();
    const auto found = std::ranges::find_if(screens, [&](const QScreen* screen) {
        // The area grows only at its left and top edges. With a free area starting at 0,0 a corner
        // at -50,-50 still counts as on the display, and one at -51,0 does not.
        return screen->availableGeometry().adjusted(-overhang, -overhang, 0, 0).contains(position);
    });
    return found == screens.end() ? nullptr : *found;
}

QRect freeArea(const QWindow& window, const QScreen* screen = nullptr)
{
    // A QWindow's size and position leave the frame out, so the frame is taken off the display's
    // area before the two are compared. Until the frame is known the margins are zero.
    return (screen ? screen : window.screen())->availableGeometry().marginsRemoved(window.frameMargins());
}

/// On a display that is too small for the window, its title bar stays within reach.
QPoint centeredPosition(QRect area, QSize size)
{
    // In an area of 1920 by 1040 a window of 1200 by 800 is moved in by 360 and 120. Where the
    // window is the larger one, the offset is 0 instead of negative.
    return area.topLeft() +
           QPoint(std::max(0, area.width() - size.width()), std::max(0, area.height() - size.height())) / 2;
}

/// A place remembered from a larger display keeps its corner where it can, and moves up and to the left as
/// far as the window needs to end within the display.
QPoint keptPosition(QPoint position, QSize size, QRect area)
{
    // In an area 1366 wide that starts at 0, a window 1200 wide saved at x = 400 moves to 166. A
    // corner saved at -30 stays there, as this only ever moves up and left.
    return {std::min(position.x(), area.x() + area.width() - size.width()),
            std::min(position.y(), area.y() + area.height() - size.height())};
}

std::optional<int> storedCoordinate(const Preferences& preferences, const QString& key)
{
    const auto value = preferences.number(key);
    // The range is checked before rounding, so a huge stored number never reaches the conversion
    // to int, and NaN fails the comparison too. Widths and heights are read through here as well.
    return value && std::abs(*value) <= largestCoordinate ? std::optional(qRound(*value)) : std::nullopt;
}

} // namespace

QString WindowService::keyOf(const char* name) const
{
    // For the account "42" the name "window_x" becomes "account/42/window_x"; without an account
    // the bare name is the key.
    return accountId_.isEmpty() ? QString(name) : "account/" + accountId_ + '/' + name;
}

QSize fittedMinimum(QSize minimum, QSize area)
{
    // An area of 1366 by 500 turns a minimum of 800 by 600 into 800 by 500. An empty area counts
    // as 1 by 1, so the bound never drops to zero or below.
    return minimum.boundedTo(area.expandedTo({1, 1}));
}

const Provider<WindowService> windowServiceProvider{
    Lifetime::process, [] { return std::make_unique<WindowService>(preferencesProvider()); }};

void WindowService::initialize(QWindow& window)
{
    if (window_)
        return;
    window_ = &window;
    place(signInSize, signInMinimum);
    window.installEventFilter(this);
    logLine("Window").nospace() << "Initialized with size: "
                                << preferences_.number(widthKey).value_or(mainSize.width()) << 'x'
                                << preferences_.number(heightKey).value_or(mainSize.height());
}

void WindowService::showSessionWindow(bool authenticated, const QString& accountId)
{
    // When signed out, a passed account id is dropped, so that repeated calls compare equal below
    // and leave the window where the user put it.
    const auto owner = authenticated ? accountId : QString();
    if (!window_ || (signInMode_ == !authenticated && accountId_ == owner))
        return;
    // Saving must come before the two assignments: it reads both the mode and the account, and
    // afterwards the old account's geometry would be filed under the new one's keys.
    pendingSave_.stop();
    saveWindowState();
    signInMode_ = !authenticated;
    accountId_ = owner;
    if (authenticated)
        restoreWindowState();
    else
        place(signInSize, signInMinimum);
}

void WindowService::saveSidebarWidth(double width)
{
    preferences_.setNumber("sidebar_width", width);
}

bool WindowService::isMinimized() const
{
    return window_ && window_->windowStates().testFlag(Qt::WindowMinimized);
}

void WindowService::minimize()
{
    // Keeping the other states brings a maximised window back as one.
    if (window_)
        window_->setWindowStates(window_->windowStates() | Qt::WindowMinimized);
}

void WindowService::restoreFromTray()
{
    if (!window_)
        return;
    // Only the minimised flag is cleared, so a window that was maximised comes back maximised.
    window_->setWindowStates(window_->windowStates() & ~Qt::WindowMinimized);
    window_->setVisible(true);
    window_->raise();
    window_->requestActivate();
}

void WindowService::close()
{
    // Set before the window is closed, because the close event ends up in allowsClose(), where
    // this flag skips the previews and the tray.
    quitting_ = true;
    if (window_)
        window_->close();
}

void WindowService::registerPreviewClose(const QObject* owner, std::function<bool()> handler)
{
    // Each owner has one handler. Registering again replaces it in place, so the owner keeps its
    // turn in the order.
    if (const auto known = std::ranges::find(previews_, owner, &Preview::owner); known != previews_.end())
        known->close = std::move(handler);
    else
        previews_.push_back({owner, std::move(handler)});
    updatePreviewMinimumSize();
}

void WindowService::unregisterPreviewClose(const QObject* owner)
{
    if (std::erase_if(previews_, [&](const Preview& preview) { return preview.owner == owner; }))
        updatePreviewMinimumSize();
}

bool WindowService::tryClosePreview()
{
    // A copy, because closing a preview may unregister it.
    const auto previews = previews_;
    // Stops at the first handler that returns true; one that returns false passes the question on
    // to the next older one.
    return std::any_of(previews.rbegin(), previews.rend(),
                       [](const Preview& preview) { return preview.close(); });
}

bool WindowService::eventFilter(QObject*, QEvent* event)
{
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize || event->type() == QEvent::Expose)
        fitFrame();
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize) {
        pendingSave_.once(saveDelay, [this] { saveWindowState(); });
    } else if (event->type() == QEvent::Close && !allowsClose()) {
        // Ignoring the event tells Qt that the close is refused, and returning true keeps it from
        // the window itself.
        event->ignore();
        return true;
    }
    return false;
}

bool WindowService::allowsClose()
{
    if (!quitting_ && tryClosePreview())
        return false;
    if (!quitting_ && hasTray_) {
        minimize();
        return false;
    }
    // Saved now, as the application may end before a delayed save is due.
    saveWindowState();
    // A meeting is left and a call ended before the application goes, as their own buttons do.
    if (quit_ == Quit::notAsked) {
        emit quitBegun();
        auto finishing = appLifecycleProvider().finishBeforeQuit();
        // If everything has ended already, this same close event goes through. Otherwise it is
        // refused, and quitOnceDone() closes the window again later.
        quit_ = finishing.isDone() ? Quit::ready : Quit::waiting;
        if (quit_ == Quit::waiting) {
            // The close button can lead here without close(), and the later second close must not
            // be caught by a preview or by a tray.
            quitting_ = true;
            quitOnceDone(std::move(finishing));
        }
    }
    return quit_ == Quit::ready;
}

Task<> WindowService::quitOnceDone(Task<bool> finishing)
{
    if (!co_await finishing)
        logLine("Window") << "Quitting before what the quit waits for has ended";
    // Must precede the close below, whose event would otherwise find the quit still waiting and be
    // refused again.
    quit_ = Quit::ready;
    // Out of whatever ended last, for the window's close runs the whole end of the application.
    co_await nextTurn();
    if (window_)
        window_->close();
}

void WindowService::place(QSize size, QSize minimum, std::optional<QPoint> position)
{
    const auto* screen = position ? screenOfPosition(*position) : nullptr;
    const auto area = freeArea(*window_, screen);
    minimum = fittedMinimum(minimum, area.size());
    // The minimum is applied last and so wins over the wanted size. It has been fitted to the area
    // already, so it does not push the window beyond it.
    size = size.boundedTo(area.size()).expandedTo(minimum);
    // Maximised and full screen are dropped, as the geometry below is meant for a normal window; a
    // minimised one stays minimised.
    window_->setWindowStates(window_->windowStates() & Qt::WindowMinimized);
    // Set before the geometry: coming from the main window's minimum of 800 by 600, the sign-in
    // window's width of 430 could otherwise be held back.
    window_->setMinimumSize(minimum);
    window_->setGeometry({screen ? keptPosition(*position, size, area) : centeredPosition(area, size), size});
}

void WindowService::fitFrame()
{
    if (frameFitted_ || !window_ || window_->frameMargins().isNull())
        return;
    // Set before place(), whose move and resize events come back into this method.
    frameFitted_ = true;
    const auto area = freeArea(*window_).size();
    if (window_->windowStates() == Qt::WindowNoState &&
        (window_->width() > area.width() || window_->height() > area.height()))
        place(window_->size(), window_->minimumSize());
}

void WindowService::restoreWindowState()
{
    // Width and height fall back to their defaults separately, whereas a position counts only if
    // both coordinates can be read.
    const QSize size(storedCoordinate(preferences_, keyOf(widthKey)).value_or(mainSize.width()),
                     storedCoordinate(preferences_, keyOf(heightKey)).value_or(mainSize.height()));
    const auto x = storedCoordinate(preferences_, keyOf(xKey));
    const auto y = storedCoordinate(preferences_, keyOf(yKey));
    place(size, mainMinimum, x && y ? std::optional(QPoint(*x, *y)) : std::nullopt);
    // Maximised only after placing, since place() clears that state, and so that the window has
    // its normal geometry to return to.
    if (preferences_.boolean(keyOf(maximizedKey)).value_or(false))
        window_->setWindowStates(window_->windowStates() | Qt::WindowMaximized);
}

void WindowService::saveWindowState()
{
    // The geometry of the sign-in window, of a window with a preview or of a minimised one is not
    // what the main window should reopen with.
    if (!window_ || signInMode_ || !previews_.empty() || isMinimized())
        return;
    // While maximised only the flag below is written, so the last normal size and place stay
    // stored.
    if (window_->windowStates() == Qt::WindowNoState) {
        preferences_.setNumber(keyOf(widthKey), window_->width());
        preferences_.setNumber(keyOf(heightKey), window_->height());
        preferences_.setNumber(keyOf(xKey), window_->x());
        preferences_.setNumber(keyOf(yKey), window_->y());
    }
    preferences_.setBoolean(keyOf(maximizedKey), window_->windowStates().testFlag(Qt::WindowMaximized));
    logLine("Window") << (preferences_.commit() ? "State saved successfully"
                                                : "Failed to save state: the preferences are not writable");
}

void WindowService::updatePreviewMinimumSize()
{
    if (!window_ || signInMode_)
        return;
    const auto minimum =
        fittedMinimum(previews_.empty() ? mainMinimum : previewMinimum, freeArea(*window_).size());
    // When the last preview goes, a window shrunk to 500 by 400 grows back to 800 by 600, if the
    // display has room for that.
    const auto size = window_->size().expandedTo(minimum);
    window_->setMinimumSize(minimum);
    if (size != window_->size() && !window_->windowStates().testFlag(Qt::WindowMaximized))
        window_->resize(size);
}

} // namespace jorvex
