#pragma once

#include "features/chat/timeline/list/AnchoredListKeys.h"

#include <QAbstractItemModel>
#include <QPointer>
#include <QQmlComponent>
#include <QQuickItem>
#include <QVariantAnimation>

namespace jorvex {

/// A list with row 0 at the bottom that never jumps. Its position is not an offset into heights that it can
/// only estimate: it is either "at the end", or the place of the lower edge of the topmost row in view, and
/// every other row is laid out from there. Only the rows in and near the view exist.
///
/// Each role of the model sets the delegate's property of that name. A row may depend on its neighbours, so
/// any change of the model has the existing rows read again.
///
/// Creating a row costs more than the rest of a frame, so a row that leaves is kept, out of sight, for the
/// next row of its kind: the model's role `kind` names it, and rows of an empty kind are always created anew.
class AnchoredList : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQmlComponent* delegate MEMBER delegate_)
    /// From the top of the oldest row. Only a change of it is exact; the value rests on estimates.
    Q_PROPERTY(qreal contentY READ contentY WRITE setContentY NOTIFY arranged)
    Q_PROPERTY(qreal contentHeight READ contentHeight NOTIFY arranged)

public:
    explicit AnchoredList(QQuickItem* parent = nullptr);
    /// The rows go after the list's own part, and the focus with them: the list no longer follows it then.
    ~AnchoredList() override { disconnect(focusWatch_); }

    void setModel(QAbstractItemModel& model);

    qreal contentY() const { return contentY_; }
    void setContentY(qreal y);
    qreal contentHeight() const { return contentHeight_; }
    qreal distanceFromEnd() const { return std::max(0.0, contentHeight_ - contentY_ - height()); }

    /// Glides to the newest row, or jumps when it is far.
    void scrollToEnd();
    /// Glides until the row is in the middle; from afar it first jumps close to it.
    void centerOn(int row);
    /// Whether rows older than the oldest may still come. Until they stop coming, the focus does not leave
    /// the list at the top: it waits for them.
    void setOlderToCome(bool toCome);

    int rowCount() const { return count(); }
    /// The row whose item is or holds the item, or -1.
    int rowHolding(const QQuickItem& item) const;
    /// Moves the row's nearer edge into view, the lower one when it comes from below, so that its controls
    /// take the keyboard; yields its item once it shows.
    QQuickItem* bringIn(int row, bool fromBelow);
    /// Moves as much of the row into view as the view holds, from the edge it lies beyond.
    void showWhole(int row);

signals:
    void arranged();

protected:
    void geometryChange(const QRectF& geometry, const QRectF& previous) override;
    void itemChange(ItemChange change, const ItemChangeData& data) override;
    void updatePolish() override
    {
        // A hidden list, such as that of a conversation that is going or that a page covers, lays out
        // nothing: its page's bars fold away while it hides, and the rows that their room would bring in,
        // with their pictures, would be made for no one. It lays out again as it shows.
        if (isVisible())
            arrange();
        keys_.resume();
    }

private:
    static constexpr qreal estimatedHeight = 80;

    struct Slot {
        /// As last measured.
        qreal height = estimatedHeight;
        /// Where the last layout put it, from the top of the list.
        qreal top = 0;
        QQuickItem* item = nullptr;
        QVariantHash shown;
    };

    int count() const { return int(slots_.size()); }
    void insertRows(int first, int length);
    void removeRows(int first, int length);
    void invalidate();

    void arrange();
    /// Moves the rows so that the control inside them that has the keyboard shows whole.
    void revealFocus();
    bool isInView(int row) const;
    void holdPlaceInWindow();
    void followGlide();
    /// Makes the topmost row in view the anchor, moving nothing.
    void seekAnchor();
    /// Lays the rows out from the anchor, and yields how far they must move to leave no gap at either end.
    qreal fill();
    void releaseOutside(int newest, int oldest);
    /// Puts the rows in view where they belong, and those beyond the edges out of the way.
    void placeRows(int newest, int oldest);
    /// Puts the rows among the list's children in their order on screen.
    void orderRows(int newest, int oldest);
    void measureContent();

    /// The row's true height; its item exists afterwards.
    qreal measure(int row);
    void create(int row);
    void refresh(int row);
    void release(Slot& slot);
    QVariantHash valuesOf(int row) const;
    void glide(qreal distance, int durationMs);
    void stopGlide();

    struct Spare {
        QString kind;
        QQuickItem* item;
    };

    QQmlComponent* delegate_ = nullptr;
    /// Rows that left, for rows of their kind to come.
    std::vector<Spare> spares_;
    QPointer<QAbstractItemModel> model_;
    std::vector<Slot> slots_;
    bool stale_ = false;
    bool arranging_ = false;
    QMetaObject::Connection focusWatch_;
    AnchoredListKeys keys_{*this};

    bool atEnd_ = true;
    int anchor_ = 0;
    qreal anchorBottom_ = 0;
    /// Where the list was in the window when it was last arranged.
    QRectF place_;
    qreal contentY_ = 0;
    qreal contentHeight_ = 0;

    /// Its value is the distance that is left. A child, so that it shows among the list's animations.
    QVariantAnimation glide_{this};
    bool gliding_ = false;
    /// The row that the glide centres; without one it leads to the end.
    QPersistentModelIndex glideTarget_;
};

} // namespace jorvex
