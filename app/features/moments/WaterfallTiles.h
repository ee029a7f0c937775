#pragma once

#include "features/moments/WaterfallColumns.h"

#include <QAbstractListModel>

namespace jorvex {

/// The tiles of the waterfall that exist: those that meet the view or lie within a margin above or below it,
/// each with its post and its place. A tile whose post leaves that stretch is handed the next post that
/// enters it, in either direction, so that scrolling makes no tiles once the first screenful is made; a tile
/// with no post to show is hidden and kept for the next.
class WaterfallTiles : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role { rowRole = Qt::UserRole, placeRole, shownRole };

    /// How far above and below the view tiles are made, so that their covers are in before they show.
    static constexpr qreal margin = 600;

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
    /// one that shows nothing that is still wanted, else a new one.
    void fill();

    ListModel<Moment>& feed_;
    WaterfallColumns& columns_;
    QList<Tile> tiles_;
    qreal top_ = 0;
    qreal height_ = 0;
};

} // namespace jorvex
