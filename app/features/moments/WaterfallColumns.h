#pragma once

#include "core/services/moments/Moment.h"
#include "core/state/ListModel.h"

#include <QObject>

#include <array>

namespace jorvex {

/// The feed split into the waterfall's columns, each a list of only its own posts, so that a column lays out
/// and creates the tiles it shows and no empty places for the others'. It follows the feed row by row: a new
/// page appends to the columns, a like changes one tile, and only a change above a tile can move it.
class WaterfallColumns : public QObject {
    Q_OBJECT

public:
    static constexpr int most = 2;

    explicit WaterfallColumns(ListModel<Moment>& feed, QObject* parent = nullptr);

    /// Lays the feed out for a feed of this width; none is laid out before a width is known.
    void setWidth(qreal feedWidth);
    int count() const;
    qreal tileWidth() const;
    /// The posts of a column, top to bottom; an empty list past the last column.
    ListModel<Moment>& column(int index) { return columns_.at(std::clamp(index, 0, most)); }

signals:
    /// The number of columns or their width changed.
    void shapeChanged();

private:
    void rearrange();

    ListModel<Moment>& feed_;
    qreal width_ = 0;
    int shownCount_ = -1;
    qreal shownWidth_ = -1;
    /// The last one is always empty: what a column past the last shows.
    std::array<ListModel<Moment>, most + 1> columns_{ListModel<Moment>(&Moment::id, this),
                                                     ListModel<Moment>(&Moment::id, this),
                                                     ListModel<Moment>(&Moment::id, this)};
};

} // namespace jorvex
