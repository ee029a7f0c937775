#pragma once

#include "core/async/Clock.h"
#include "core/utils/Preferences.h"

#include <QPointer>
#include <QWindow>

namespace jorvex {

/// Owns the main window's geometry and its close button. The window is compact while nobody is signed in;
/// otherwise it has the size and place that the user last gave it.
class WindowService : public QObject {
    Q_OBJECT

public:
    explicit WindowService(Preferences& preferences) : preferences_(preferences) {}

    /// Takes the window over, as the sign-in window. Until then the other operations leave it alone.
    void initialize(QWindow& window);
    /// The main window of the signed-in account, whose size and place each account keeps for itself, or the
    /// sign-in window. Without an account the main window keeps one size and place for all.
    void showSessionWindow(bool authenticated, const QString& accountId = {});
    void saveSidebarWidth(double width);

    bool isMinimized() const;
    void minimize();
    void restoreFromTray();
    /// Ends the application, once what must be done first is done (AppLifecycle's quit steps), or after
    /// their `quitLimit` at the latest, so that a server that does not answer cannot hold the quit, and once
    /// the work that the application holds the quit for, such as a sign-out under way, has ended.
    void close();
    /// With a tray the close button minimises. Without one it quits, as there is no other way out.
    void setHasTray(bool hasTray) { hasTray_ = hasTray; }

    /// The close button asks these handlers first, newest first; each tells whether it closed something.
    void registerPreviewClose(const QObject* owner, std::function<bool()> handler);
    void unregisterPreviewClose(const QObject* owner);
    bool tryClosePreview();

signals:
    /// The application has begun to quit, which nothing takes back: the window does not come back.
    void quitBegun();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Preview {
        const QObject* owner;
        std::function<bool()> close;
    };

    bool allowsClose();
    Task<> quitOnceDone(Task<bool> finishing);
    /// Centres the window, or keeps a given corner that lies on a display, as far as the window still ends
    /// within that display.
    void place(QSize size, QSize minimum, std::optional<QPoint> position = {});
    /// The frame is known only once the window shows: a window placed before that is placed again if the
    /// frame makes it taller or wider than the display.
    void fitFrame();
    void restoreWindowState();
    void saveWindowState();
    void updatePreviewMinimumSize();

    Preferences& preferences_;
    QPointer<QWindow> window_;
    std::vector<Preview> previews_;
    Timer pendingSave_;
    bool signInMode_ = true;
    /// Whose size and place the main window keeps.
    QString accountId_;
    /// The preference that keeps one of the main window's values for the account.
    QString keyOf(const char* name) const;
    bool hasTray_ = false;
    bool quitting_ = false;
    /// Whether what the quit waits for has been started, and whether it is done.
    enum class Quit { notAsked, waiting, ready } quit_ = Quit::notAsked;
    bool frameFitted_ = false;
};

extern const Provider<WindowService> windowServiceProvider;

/// A window never asks for more than the free area of the display that it is on, or at a large scale on a
/// small display its title bar and its lower edge would lie out of reach.
QSize fittedMinimum(QSize minimum, QSize area);

} // namespace jorvex
