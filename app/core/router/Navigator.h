#pragma once

#include "core/router/PageEntry.h"

namespace jorvex {

/// A stack of pages. The window has one, and every pane or panel that hosts pages has its own:
///
///     Navigator { root: shell.panelPage; closable: true; onRootClosed: shell.closePanel() }
///
/// Pages that were opened under an account are destroyed before that account's services.
class Navigator : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    /// The page at the bottom. Setting another closes everything above it.
    Q_PROPERTY(jorvex::Page root READ root WRITE setRoot NOTIFY stackChanged)
    /// Whether the root page may be left, which emits rootClosed and leaves the rest to the host.
    Q_PROPERTY(bool closable MEMBER closable_ NOTIFY stackChanged)
    Q_PROPERTY(int depth READ depth NOTIFY stackChanged)
    /// Whether a dialog, a sheet or a popup is on top: it holds the whole navigator, and whatever floats
    /// over the pages, until it closes.
    Q_PROPERTY(bool modal READ modal NOTIFY stackChanged)

public:
    explicit Navigator(QQuickItem* parent = nullptr);
    ~Navigator() override;

    Page root() const { return stack_.empty() ? pendingRoot_ : stack_.front()->page(); }
    void setRoot(const Page& page);
    /// Leaves only this page, which the router knows by `location`.
    void reset(const Page& page, const QString& location = {});

    /// Shows the page on top and yields the result with which it closes.
    Task<QVariant> push(const Page& page, const QString& location = {});
    void close(PageEntry& entry, const QVariant& result);

    int depth() const { return int(stack_.size()); }
    bool modal() const { return top() && top()->page().presentation != Page::Presentation::page; }
    PageEntry* top() const { return stack_.empty() ? nullptr : stack_.back().get(); }
    bool canLeave(const PageEntry& entry) const;
    /// The address of the highest page that has one.
    QString location() const;
    /// The name under which the page on top was shown, its address or the location given to push; empty
    /// when nothing is shown or the page on top was shown without one, such as a dialog.
    QString topLocation() const;
    /// Closes every page above the root, topmost first, as if each were dismissed.
    void popToRoot();
    /// While the object lives, the focus that a closed page gives back waits for a page that is on its way,
    /// as one that a menu's choice opens once a request has answered. Without such a page it comes back as
    /// the last hold goes.
    std::unique_ptr<QObject> holdFocus();

signals:
    void stackChanged();
    void rootClosed(const QVariant& result);

protected:
    void componentComplete() override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    /// What gets the focus back once whoever awaited the page that closed has had its turn.
    struct FocusReturn {
        QPointer<QQuickItem> item;
        bool shown = false;
    };

    /// The page that a dialog, sheet or popup is opened from, which it goes with.
    PageEntry* openerOf(const PageEntry& entry) const;
    void retire(PageEntry& entry, const QVariant& result);
    /// Closed pages wait for the event loop to destroy them, because their own handlers close them.
    QList<PageEntry*> retired() const;
    /// Shows the pages that the top one leaves in view, and gives the top one the focus unless something of
    /// it is to get the focus back.
    void arrange(bool givesFocus = true);
    void focusTop();
    /// Shows what is left, and gives the focus back to what had it before, once whoever awaited the pages
    /// that closed has had its turn.
    void arrangeReturning(FocusReturn returning);
    /// Gives the focus back to what had it before the page that closed, unless another page, or a dialog
    /// outside the pages, has opened over it since, or a hold keeps it waiting.
    void giveFocusBack();
    /// That, whatever holds it; the keys that came meanwhile go where the focus comes back.
    void bringFocusBack();
    /// Hands the keys that waited for the focus to where it is now, in the order they came, as the window
    /// delivers a key: to the item with the focus, and on up until one takes it.
    void deliverWaitingKeys();
    void announcePositions();
    void keepFocusOnTop();
    /// The last item of the focus chain inside the frame, going on from its first.
    static QQuickItem* lastInFocusChain(const QQuickItem& frame, QQuickItem& first);
    void dropAccountPages();

    std::vector<std::unique_ptr<PageEntry>> stack_;
    FocusReturn returning_;
    std::vector<std::unique_ptr<QKeyEvent>> waitingKeys_;
    int focusHolds_ = 0;
    Page pendingRoot_;
    bool closable_ = false;
};

/// Whether the focus is in a popup that the toolkit lays over the window, outside every page, such as a
/// dialog that it draws.
bool holdsPopupFocus(const QQuickWindow* window);

} // namespace jorvex
