#pragma once

#include "core/async/Clock.h"
#include "features/moments/WaterfallColumns.h"

#include <QAbstractListModel>

namespace jorvex {

/// The tiles of the waterfall that exist: those that meet the view or lie within a margin above or below it,
/// each with its post and its place. A tile whose post leaves that stretch is handed the next post that
/// enters it, in either direction, so that scrolling makes no tiles once the first screenful is made; a tile
/// with no post to show is hidden and kept for the next. The posts in the view get their tiles at once; those
/// in the margin one at a time, a frame apart, so that no frame of a scroll fills several.
class WaterfallTiles : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role { rowRole = Qt::UserRole, placeRole, shownRole };

    /// How far above and below the view tiles are made, so that their covers are in before they show.
    static constexpr qreal margin = 400;
    /// How long a post in the margin waits for its tile once the view stops.
    static constexpr Duration aheadEvery = 16ms;

    WaterfallTiles(ListModel<Moment>& feed, WaterfallColumns& columns, QObject* parent = nullptr);

    /// Shows the tiles that meet this stretch of the columns, counted from their top.
    void show(qreal top, qreal height);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    struct Tile {
        Moment moment;
        QRectF place;
        bool shown = false;
    };

    /// Hands each post that meets the stretch a tile: the one that shows it already if there is one, else
    /// one that shows nothing that is still wanted, else a new one. Of the posts in the margin, only one
    /// that had none gets a tile in each call.
    void fill();

    ListModel<Moment>& feed_;
    WaterfallColumns& columns_;
    QList<Tile> tiles_;
    qreal top_ = 0;
    qreal height_ = 0;
    /// Hands the posts in the margin that are still waiting their tiles, once the view has stopped.
    Timer ahead_;
};

} // namespace jorvex
