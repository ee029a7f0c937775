#pragma once

#include "core/services/moments/Moment.h"

#include <QList>
#include <QRectF>

namespace jorvex {

/// The feed's waterfall: tiles of one width in one or two columns, each tile placed under the column that
/// is shortest so far, so that the columns end near each other however tall the tiles are.

/// Two columns from this width of the feed on; one below it.
constexpr qreal waterfallTwoColumnWidth = 420;
/// Between the tiles of a column and between the columns, and around them all.
constexpr qreal waterfallGap = 8;
/// The lines of a tile's text: as many as show, and the height of each, as the tile draws them.
constexpr int waterfallTextMostLines = 2;
constexpr qreal waterfallTextPixelSize = 14;
constexpr qreal waterfallTextLineHeight = 1.3;
constexpr qreal waterfallTextEmojiSize = 18;
/// Between the tile's border and its text, on either side.
constexpr qreal waterfallTextMargin = 10;
/// Only this much of a post's text is laid out: two lines never show more.
constexpr qsizetype waterfallTextShown = 400;

int waterfallColumnCount(qreal feedWidth);
/// The width of one tile in a feed of that width.
qreal waterfallTileWidth(qreal feedWidth);
/// The width of the text in a tile of that width.
qreal waterfallTextWidth(qreal tileWidth);

/// The start of a post's text laid out as a tile lays it out, with the tile's own font and emoji, but on
/// lines of any length: its lines, up to two, and the width of the widest. It serves every width.
struct WaterfallText {
    int lines = 0;
    qreal widest = 0;
};
WaterfallText measureWaterfallText(const QString& content);

/// How many lines, up to two, a text that was measured takes in a tile of this width: one that is wider than
/// the tile's line wraps, and a tile shows two lines at most.
int waterfallTextLines(const WaterfallText& text, qreal tileWidth);

/// How tall a tile of this width is: its cover at the cover's fixed shape, `lines` of text, and the
/// author's row.
qreal waterfallTileHeight(const Moment& moment, qreal width, int lines);

/// Where a tile lies: its column, and its box counted from the top left of the feed's columns.
struct WaterfallPlace {
    int column = 0;
    QRectF box;

    bool operator==(const WaterfallPlace&) const = default;
};

/// Where each tile lies, in feed order: in the column that is shortest so far, under the tile before it in
/// that column. A tile's place depends only on the tiles before it, so a new page below moves none that are
/// shown.
QList<WaterfallPlace> placeWaterfall(const QList<qreal>& heights, int columns, qreal tileWidth);

} // namespace jorvex
