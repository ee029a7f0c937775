/*
 * Paints selectable text into an image on the GUI thread and hands it to the scene graph as a
 * texture. A change of content runs compose, which builds a new layout and goes on to wrap; a
 * change of width only wraps, and a change of colours only polishes. These paths meet in
 * updatePolish, which paints band_ into image_, and updatePaintNode turns that pair into a node.
 * The mouse handlers translate points into text positions through flow_, so they depend on a
 * layout made by compose.
 */
#include "features/chat/bubbles/frame/MessageTextItem.h"

#include "shared/views/text/Links.h"
#include "shared/views/text/TextTools.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPainter>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QTextBoundaryFinder>

namespace jorvex {
namespace {

// Texts up to this height are drawn whole; of taller ones only a band around the view is drawn.
constexpr int maxWholeHeight = 1024;
// Extra height drawn above and below the view, so that scrolling calls for a new image only once
// it has used this up.
constexpr int bandMargin = 400;
/// Room for glyphs that reach beyond their advance.
constexpr int overhang = 2;

} // namespace

MessageTextItem::MessageTextItem(QQuickItem* parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents);
    setAcceptedMouseButtons(Qt::LeftButton);
    setAcceptHoverEvents(true);
}

void MessageTextItem::componentComplete()
{
    QQuickItem::componentComplete();
    compose();
    // Connected after the first layout, as the property values set while the item is being created
    // would otherwise each lay the text out again.
    connect(this, &MessageTextItem::contentChanged, this, &MessageTextItem::compose);
    connect(this, &MessageTextItem::maxWidthChanged, this, &MessageTextItem::wrap);
    connect(this, &MessageTextItem::colorsChanged, this, &QQuickItem::polish);
}

void MessageTextItem::compose()
{
    auto font = QGuiApplication::font();
    font.setPixelSize(pixelSize_);
    // Cleared before the new layout is made, since the positions of a selection count in the text
    // that was laid out before.
    select(0, 0);
    flow_ = TextFlow(text_, font, linkColor_);
    wrap();
}

void MessageTextItem::wrap()
{
    flow_.wrap(maxWidth_);
    setImplicitSize(flow_.size().width(), flow_.size().height());

    QVariantList places;
    for (const auto span : flow_.emoji()) {
        const auto place = flow_.placeOf(span);
        places.append(
            QVariantMap{{"emoji", text_.mid(span.start, span.length)}, {"x", place.x()}, {"y", place.y()}});
    }
    // The exchange stores the new places and yields the old ones, so the signal goes out only when
    // the places differ.
    if (std::exchange(emojiPlaces_, places) != places)
        emit emojiPlacesChanged();
    followView(window());
    polish();
}

void MessageTextItem::itemChange(ItemChange change, const ItemChangeData& data)
{
    QQuickItem::itemChange(change, data);
    if (change == ItemSceneChange)
        followView(data.window);
    if (change == ItemDevicePixelRatioHasChanged || (change == ItemSceneChange && data.window))
        polish();
}

void MessageTextItem::followView(QQuickWindow* window)
{
    disconnect(frames_);
    // A text drawn whole need not follow the scrolling. The former connection is dropped first
    // because this runs again after each wrap and each change of window.
    if (!window || implicitHeight() <= maxWholeHeight)
        return;
    frames_ = connect(window, &QQuickWindow::afterAnimating, this, [this] {
        if (const auto inView = bandToDraw(0); !inView.isEmpty() && !band_.contains(inView))
            updatePolish();
    });
}

QRect MessageTextItem::bandToDraw(int margin) const
{
    const auto whole = QRect({}, flow_.size().toSize()).adjusted(-overhang, -overhang, overhang, overhang);
    if (implicitHeight() <= maxWholeHeight)
        return whole;
    // The window's top edge in the item's coordinates. With the item's top 3000 above it, a window
    // 800 high and a margin of 400, the band runs from 2600 to 4200. With margin 0 it runs from
    // 3000 to 3800, which stays inside the drawn band until the view has moved by more than 400.
    const int top = int(mapFromScene({}).y());
    return whole & QRect(whole.x(), top - margin, whole.width(), window()->height() + 2 * margin);
}

// Drawn here and not by the render thread, whose fonts are not those that the layout was made with.
void MessageTextItem::updatePolish()
{
    band_ = bandToDraw(bandMargin);
    if (band_.isEmpty())
        return;
    const qreal ratio = window()->effectiveDevicePixelRatio();
    // The image is sized in device pixels and painted in logical ones: a band of 100 by 40 at
    // ratio 2 gets 200 by 80 pixels. The translation below puts the band's corner at the image's
    // origin, so flow_ can paint in its own coordinates.
    image_ = QImage(band_.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image_.setDevicePixelRatio(ratio);
    image_.fill(Qt::transparent);
    QPainter painter(&image_);
    painter.translate(-band_.topLeft());
    painter.setPen(color_);
    flow_.paint(painter, band_, selection_, selectionColor_);
    update();
}

// With the threaded render loop this runs on the render thread while the GUI thread waits, so
// band_ and image_ are read without a lock.
QSGNode* MessageTextItem::updatePaintNode(QSGNode* node, UpdatePaintNodeData*)
{
    delete node;
    if (band_.isEmpty() || image_.isNull())
        return nullptr;
    auto* picture = window()->createImageNode();
    // The node frees its texture, so deleting the old node releases both.
    picture->setOwnsTexture(true);
    // In the window's shared atlas, as the avatars are, the texts in view draw with them in a few pieces
    // rather than in one piece each. A text too large for the atlas gets a texture of its own.
    picture->setTexture(window()->createTextureFromImage(
        image_, QQuickWindow::CreateTextureOptions(QQuickWindow::TextureHasAlphaChannel |
                                                   QQuickWindow::TextureCanUseAtlas)));
    picture->setSourceRect(image_.rect());
    picture->setRect(band_);
    return picture;
}

void MessageTextItem::hoverMoveEvent(QHoverEvent* event)
{
    if (flow_.linkAt(event->position()))
        setCursor(Qt::PointingHandCursor);
    else
        setCursor(selectable_ ? Qt::IBeamCursor : Qt::ArrowCursor);
}

void MessageTextItem::mousePressEvent(QMouseEvent* event)
{
    // A press that can neither select nor open a link is left to the items underneath.
    event->setAccepted(selectable_ || flow_.linkAt(event->position()));
    dragStart_ = flow_.positionAt(event->position());
}

void MessageTextItem::mouseMoveEvent(QMouseEvent* event)
{
    if (selectable_ && dragStart_)
        select(*dragStart_, flow_.positionAt(event->position()));
}

void MessageTextItem::mouseReleaseEvent(QMouseEvent* event)
{
    const auto link = flow_.linkAt(event->position());
    // A drag over a link has made a selection and opens nothing. The release after a double click
    // finds dragStart_ already reset, so it does not open the link a second time.
    if (std::exchange(dragStart_, std::nullopt) && link && selection_.length == 0)
        Links::openLink(text_.mid(link->start, link->length));
}

void MessageTextItem::mouseDoubleClickEvent(QMouseEvent* event)
{
    dragStart_.reset();
    if (!selectable_ || text_.isEmpty())
        return;
    QTextBoundaryFinder words(QTextBoundaryFinder::Word, text_);
    // Kept below the text's end so that there is a next boundary. In "hello world" position 8
    // gives the end 11, and going back from there gives 6, which selects "world".
    words.setPosition(std::min<qsizetype>(flow_.positionAt(event->position()), text_.size() - 1));
    const int end = int(words.toNextBoundary());
    select(int(words.toPreviousBoundary()), end);
}

void MessageTextItem::select(int from, int to)
{
    // An empty range always becomes the same default span, so the comparison below sees no change
    // between two empty selections. A backward drag from 9 to 4 gives start 4 and length 5.
    const auto span = from == to ? TextSpan() : TextSpan{std::min(from, to), std::abs(to - from)};
    if (std::exchange(selection_, span) == span)
        return;
    // The window is watched only while something is selected. Installing the filter again during a
    // drag does not add it twice.
    if (window() && span.length > 0)
        window()->installEventFilter(this);
    else if (window())
        window()->removeEventFilter(this);
    polish();
    emit selectedTextChanged();
}

bool MessageTextItem::eventFilter(QObject*, QEvent* event)
{
    // The window's filter runs before the press reaches an item, so an old selection is gone by
    // the time mouseReleaseEvent asks whether the click selected anything.
    if (event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        select(0, 0);
    if (event->type() != QEvent::KeyPress || !static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy))
        return false;
    // A selection made in a text field since then comes first.
    const auto* focused = window() ? window()->activeFocusItem() : nullptr;
    if (!isVisible() || (focused && !focused->property("selectedText").toString().isEmpty()))
        return false;
    TextTools::copy(selectedText());
    return true;
}

} // namespace jorvex
