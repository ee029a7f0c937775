/*
 * Keeps a pool of tiles matched to the stretch of the waterfall that is in view, and offers it as
 * a list model. A scroll through show() and a new placement by the columns both end in fill(),
 * which compares the wanted rows with the tiles there are, rebinds tiles in place and appends new
 * ones only when none is free. Rows are never removed, so a tile keeps its index for good.
 */
#include "features/moments/WaterfallTiles.h"

#include <QSet>

namespace jorvex {

WaterfallTiles::WaterfallTiles(ListModel<Moment>& feed, WaterfallColumns& columns, QObject* parent)
    : QAbstractListModel(parent), feed_(feed), columns_(columns)
{
    connect(&columns, &WaterfallColumns::placed, this, &WaterfallTiles::fill);
}

void WaterfallTiles::show(qreal top, qreal height)
{
    if (top == top_ && height == height_)
        return;
    top_ = top;
    height_ = height;
    fill();
}

int WaterfallTiles::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(tiles_.size());
}

QVariant WaterfallTiles::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const auto& tile = tiles_.at(index.row());
    switch (role) {
    case rowRole:
        return QVariant::fromValue(tile.moment);
    case placeRole:
        return tile.place;
    case shownRole:
        return tile.shown;
    default:
        return {};
    }
}

QHash<int, QByteArray> WaterfallTiles::roleNames() const
{
    return {{rowRole, "row"}, {placeRole, "place"}, {shownRole, "shown"}};
}

void WaterfallTiles::fill()
{
    // A row number serves as index into both lists, which holds only while their sizes agree.
    // Until the columns have placed the feed's rows, nothing is wanted and the tiles are hidden.
    const auto& rows = feed_.rows();
    const auto& places = columns_.places();
    // Nothing is placed while the feed has no width.
    const auto wanted = places.size() == rows.size() && height_ > 0
                            ? columns_.rowsMeeting(top_ - margin, top_ + height_ + margin)
                            : QList<int>{};
    // Tiles are matched by post id rather than by row, so a tile finds its post again after rows
    // above it come or go.
    QHash<QString, int> rowOf;
    rowOf.reserve(wanted.size());
    for (const int row : wanted)
        rowOf.insert(rows.at(row).id, row);

    // Writes only what differs and names just those roles, so a tile that stays as it was emits
    // nothing.
    const auto change = [&](int index, const Moment& moment, const QRectF& place, bool shown) {
        auto& tile = tiles_[index];
        QList<int> roles;
        if (tile.moment != moment) {
            tile.moment = moment;
            roles.append(rowRole);
        }
        if (tile.place != place) {
            tile.place = place;
            roles.append(placeRole);
        }
        if (tile.shown != shown) {
            tile.shown = shown;
            roles.append(shownRole);
        }
        if (!roles.isEmpty())
            emit dataChanged(this->index(index), this->index(index), roles);
    };

    // A tile keeps its post while the post is wanted, shown or not: coming back to it costs nothing.
    QSet<QString> held;
    QList<int> free;
    for (int index = 0; index < tiles_.size(); ++index) {
        const auto& id = tiles_.at(index).moment.id;
        const auto row = rowOf.constFind(id);
        if (row == rowOf.cend() || held.contains(id)) {
            free.append(index);
            continue;
        }
        held.insert(id);
        change(index, rows.at(*row), places.at(*row).box, true);
    }
    QList<Tile> added;
    qsizetype nextFree = 0;
    bool aheadMade = false;
    bool waiting = false;
    for (const int row : wanted) {
        const auto& moment = rows.at(row);
        if (held.contains(moment.id))
            continue;
        const auto& box = places.at(row).box;
        const bool inView = box.bottom() >= top_ && box.top() <= top_ + height_;
        // The exchange returns the old flag, so the first margin post of a call gets a tile and
        // later ones only set waiting. Three such posts are served by this call and the next two.
        if (!inView && std::exchange(aheadMade, true)) {
            waiting = true;
            continue;
        }
        if (nextFree < free.size())
            change(free.at(nextFree++), moment, box, true);
        else
            added.append({moment, box, true});
    }
    // What is left shows nothing; it keeps what it last showed, which costs nothing to keep.
    for (; nextFree < free.size(); ++nextFree)
        change(free.at(nextFree), tiles_.at(free.at(nextFree)).moment, tiles_.at(free.at(nextFree)).place,
               false);
    // One pending call is enough, since fill() works out afresh what is wanted when it runs.
    if (waiting && !ahead_.isActive())
        ahead_.once(aheadEvery, [this] { fill(); });
    if (!added.isEmpty()) {
        // The last row is inclusive: 3 tiles added to 10 are rows 10 to 12.
        beginInsertRows({}, int(tiles_.size()), int(tiles_.size() + added.size()) - 1);
        tiles_.append(added);
        endInsertRows();
    }
}

} // namespace jorvex
