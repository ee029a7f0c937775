/*
 * Recomputes the whole placement whenever the feed or the width changes, and tells which rows lie
 * in a given stretch. rearrange() measures texts not yet known, derives the heights, places the
 * tiles and sorts the rows into columns before it signals; rowsMeeting() relies on the order
 * within those columns.
 */
#include "features/moments/WaterfallColumns.h"

#include <algorithm>

namespace jorvex {

WaterfallColumns::WaterfallColumns(ListModel<Moment>& feed, QObject* parent) : QObject(parent), feed_(feed)
{
    connect(&feed, &QAbstractItemModel::rowsInserted, this, &WaterfallColumns::rearrange);
    connect(&feed, &QAbstractItemModel::rowsRemoved, this, &WaterfallColumns::rearrange);
    connect(&feed, &QAbstractItemModel::rowsMoved, this, &WaterfallColumns::rearrange);
    connect(&feed, &QAbstractItemModel::modelReset, this, &WaterfallColumns::rearrange);
    // A post's text can change its height, and a like what its tile shows.
    connect(&feed, &QAbstractItemModel::dataChanged, this, &WaterfallColumns::rearrange);
}

void WaterfallColumns::setWidth(qreal feedWidth)
{
    width_ = feedWidth;
    rearrange();
}

int WaterfallColumns::count() const
{
    return width_ > 0 ? waterfallColumnCount(width_) : 0;
}

qreal WaterfallColumns::tileWidth() const
{
    return waterfallTileWidth(width_);
}

QList<int> WaterfallColumns::rowsMeeting(qreal top, qreal bottom) const
{
    QList<int> rows;
    for (const auto& column : columns_) {
        // A column's tiles go down in the order of its rows, so the first that reaches the stretch is found
        // by halving.
        auto row =
            std::ranges::partition_point(column, [&](int row) { return places_.at(row).box.bottom() < top; });
        // Touching an edge counts as meeting: for tiles at 0–100 and 110–200 in one column, the
        // stretch from 100 to 110 yields both.
        for (; row != column.end() && places_.at(*row).box.top() <= bottom; ++row)
            rows.append(*row);
    }
    return rows;
}

void WaterfallColumns::rearrange()
{
    const int columns = count();
    const auto width = tileWidth();
    QList<qreal> heights;
    if (columns > 0) {
        const auto& rows = feed_.rows();
        heights.reserve(rows.size());
        for (const auto& moment : rows) {
            // The shortened text is also the cache key, so posts that agree up to that length
            // share one measurement.
            const auto content = moment.content.left(waterfallTextShown);
            auto text = texts_.constFind(content);
            if (text == texts_.cend())
                text = texts_.insert(content, measureWaterfallText(content));
            heights.append(waterfallTileHeight(moment, width, waterfallTextLines(*text, width)));
        }
    }
    // Texts of posts that have gone are let go once they outnumber those shown.
    if (texts_.size() > 2 * feed_.count() + 100) {
        // With 20 posts in the feed, this begins at the 141st stored text.
        QHash<QString, WaterfallText> kept;
        for (const auto& moment : feed_.rows())
            kept.insert(moment.content.left(waterfallTextShown),
                        texts_.value(moment.content.left(waterfallTextShown)));
        texts_ = std::move(kept);
    }
    places_ = placeWaterfall(heights, columns, width);
    height_ = 0;
    for (auto& column : columns_)
        column.clear();
    // Rows are appended in ascending order, and their index in places_ is their row in the feed,
    // since heights were gathered in feed order.
    for (int row = 0; row < places_.size(); ++row) {
        const auto& [column, box] = places_.at(row);
        // The clamp keeps the index inside the array: with two columns at most, a column of 2
        // would land in 1.
        columns_.at(std::min(column, most - 1)).append(row);
        height_ = std::max(height_, box.bottom());
    }
    // Emitted last, so that listeners read places, columns and height from the same pass.
    emit placed();
}

} // namespace jorvex
