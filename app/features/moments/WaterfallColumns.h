#pragma once

#include "core/services/moments/Moment.h"
#include "core/state/ListModel.h"
#include "features/moments/WaterfallLayout.h"

#include <QHash>
#include <QObject>
#include <QRectF>

#include <array>

namespace jorvex {

/// The feed laid out as the waterfall: where each post's tile lies, from its text measured once for any
/// width, so that a tile can be placed before it is made and only the tiles in sight need exist. It follows
/// the feed row by row: a new page is placed below, and only a change above a tile can move it.
class WaterfallColumns : public QObject {
    Q_OBJECT

public:
    static constexpr int most = 2;

    explicit WaterfallColumns(ListModel<Moment>& feed, QObject* parent = nullptr);

    /// Lays the feed out for a feed of this width; none is laid out before a width is known.
    void setWidth(qreal feedWidth);
    int count() const;
    qreal tileWidth() const;
    /// Where the tile of each row of the feed lies, counted from the top of the columns.
    const QList<WaterfallPlace>& places() const { return places_; }
    /// The height of the tallest column.
    qreal height() const { return height_; }
    /// The rows of the feed whose tiles meet the stretch from `top` to `bottom`, column by column.
    QList<int> rowsMeeting(qreal top, qreal bottom) const;

signals:
    /// The tiles were placed again: the feed, a post or the width changed.
    void placed();

private:
    void rearrange();

    ListModel<Moment>& feed_;
    qreal width_ = 0;
    /// Each text as measured, so that a post is measured once however often the feed or its width changes.
    QHash<QString, WaterfallText> texts_;
    QList<WaterfallPlace> places_;
    /// The rows of the feed in each column, top to bottom.
    std::array<QList<int>, most> columns_;
    qreal height_ = 0;
};

} // namespace jorvex
