#pragma once

#include "core/services/moments/Moment.h"

#include <QFontMetricsF>
#include <QList>

namespace jorvex {

/// The feed's waterfall: tiles of one width in one or two columns, each tile placed under the column that
/// is shortest so far, so that the columns end near each other however tall the tiles are.

/// Two columns from this width of the feed on; one below it.
constexpr qreal waterfallTwoColumnWidth = 420;
/// Between the tiles of a column and between the columns, and around them all.
constexpr qreal waterfallGap = 8;

int waterfallColumnCount(qreal feedWidth);
/// The width of one tile in a feed of that width.
qreal waterfallTileWidth(qreal feedWidth);

/// How tall a tile of this width will be: its cover at the cover's fixed shape, up to two lines of text
/// measured with `text`, and the author's row. An estimate only where the text wraps otherwise.
qreal waterfallTileHeight(const Moment& moment, qreal width, const QFontMetricsF& text);

/// For each tile, in feed order, the column it goes into. A tile's column depends only on the tiles before
/// it, so a new page below moves none that are shown.
QList<int> arrangeWaterfall(const QList<qreal>& heights, int columns);

} // namespace jorvex
