#include "features/moments/WaterfallColumns.h"

#include "features/moments/WaterfallLayout.h"

#include <QGuiApplication>

namespace jorvex {

WaterfallColumns::WaterfallColumns(ListModel<Moment>& feed, QObject* parent) : QObject(parent), feed_(feed)
{
    connect(&feed, &QAbstractItemModel::rowsInserted, this, &WaterfallColumns::rearrange);
    connect(&feed, &QAbstractItemModel::rowsRemoved, this, &WaterfallColumns::rearrange);
    connect(&feed, &QAbstractItemModel::rowsMoved, this, &WaterfallColumns::rearrange);
    connect(&feed, &QAbstractItemModel::modelReset, this, &WaterfallColumns::rearrange);
    // A post's text can change its height; a like cannot, and then only its tile hears of it.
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

void WaterfallColumns::rearrange()
{
    const int columns = count();
    std::array<QList<Moment>, most + 1> placed;
    if (columns > 0) {
        QFont font = QGuiApplication::font();
        font.setPixelSize(14);
        font.setWeight(QFont::Medium);
        const QFontMetricsF text(font);
        const auto width = tileWidth();
        const auto& rows = feed_.rows();
        QList<qreal> heights;
        heights.reserve(rows.size());
        for (const auto& moment : rows)
            heights.append(waterfallTileHeight(moment, width, text));
        const auto into = arrangeWaterfall(heights, columns);
        for (qsizetype position = 0; position < rows.size(); ++position)
            placed.at(std::min(into.at(position), most - 1)).append(rows.at(position));
    }
    // The shape first, so that a view never shows more columns than there are lists for.
    if (columns != shownCount_ || width_ != shownWidth_) {
        shownCount_ = columns;
        shownWidth_ = width_;
        emit shapeChanged();
    }
    for (int column = 0; column < most; ++column)
        columns_.at(column).assign(placed.at(column));
}

} // namespace jorvex
