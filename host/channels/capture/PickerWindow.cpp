/*
 * Paints one monitor's part of the picker from a snapshot and a selection that it only refers to,
 * so both must outlive the window. Geometry is kept in physical pixels of the virtual screen, and
 * toWindow_ converts it for painting and for update regions. After the selection changes, refresh
 * requests the areas touched before and now, and paintEvent draws from the current state.
 */
#include "host/channels/capture/PickerWindow.h"

#include <QFontMetrics>
#include <QPainter>
#include <QScreen>

namespace jorvex::host {
namespace {

constexpr QColor dimming(0, 0, 0, 120);
/// The selection's one-pixel frames, from its own edge outwards.
constexpr QColor frameColours[] = {{0, 224, 152}, {0, 224, 152}, {0, 45, 35}};
constexpr int frameReach = std::size(frameColours);
constexpr QColor labelColour(23, 30, 36);
constexpr int standardUnit = 8;
constexpr int smallestUnit = 6;

// A negative margin shrinks the rectangle.
QRect grown(QRect rect, int margin)
{
    return rect.adjusted(-margin, -margin, margin, margin);
}

} // namespace

// The unit that sizes the label follows the monitor's scale but not below 6: it is 8 at scale 1,
// 12 at 1.5, and 6 instead of 4 at 0.5.
PickerWindow::PickerWindow(QScreen& screen, const Snapshot& snapshot, const RegionSelection& selection,
                           QObject& owner)
    : OverlayWindow(pickerTitle, owner),
      snapshot_(snapshot),
      selection_(selection),
      monitor_(physicalGeometry(screen)),
      unit_(std::max(smallestUnit, qRound(standardUnit * screen.devicePixelRatio())))
{
    const auto scale = 1 / screen.devicePixelRatio();
    // QTransform applies the call added last first: a point is moved to the monitor's corner and
    // then scaled. On a monitor that starts at x 3840 with scale 2, pixel 3940 lands at 50.
    toWindow_.scale(scale, scale).translate(-monitor_.x(), -monitor_.y());
    font_.setFamilies({"Microsoft YaHei UI", "Noto Sans CJK SC"});
    font_.setPixelSize(2 * unit_);
    font_.setWeight(QFont::Medium);

    setScreen(&screen);
    setGeometry(screen.geometry());
    setCursor(Qt::CrossCursor);
    refresh();
}

void PickerWindow::refresh()
{
    const auto selected = selection_.rect();
    const auto marks = label() | (selected.isEmpty() ? QRect() : grown(selected, frameReach));
    // Joins the new marks with the previous ones, so that the old frame and label are erased too.
    // The extra pixel covers edges that fall between logical pixels at fractional scales.
    update(grown(toWindow_.mapRect(marks | std::exchange(marked_, marks)), 1));
}

void PickerWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setTransform(toWindow_);
    painter.drawImage(snapshot_.bounds.topLeft(), snapshot_.picture);
    painter.fillRect(monitor_, dimming);
    if (!selection_.rect().isEmpty())
        paintSelection(painter);

    if (const auto box = label(); !box.isEmpty()) {
        painter.fillRect(box, labelColour);
        painter.setFont(font_);
        painter.setPen(Qt::white);
        painter.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, selection_.hint());
    }
}

QRect PickerWindow::label() const
{
    if (!monitor_.contains(selection_.pointer()))
        return {};
    const auto text = QFontMetrics(font_).size(Qt::TextSingleLine, selection_.hint());
    // Adds one unit of padding on each side of the text.
    return labelBox(text + QSize(2 * unit_, 2 * unit_), selection_.pointer(), monitor_, unit_);
}

void PickerWindow::paintSelection(QPainter& painter) const
{
    const auto selected = selection_.rect();
    // From the largest to the smallest, each fill covers the middle of the one before and leaves a
    // one-pixel ring: dark two pixels out, then green one pixel out and on the selection's own
    // edge.
    for (int frame = frameReach - 1; frame >= 0; --frame)
        painter.fillRect(grown(selected, frame), frameColours[frame]);
    // A selection at most two pixels wide or high has no inside and stays solid green. Otherwise
    // the undimmed picture goes over it, read from the snapshot's own coordinates: with bounds
    // starting at x -1920, an inside that starts at -1820 is read from column 100.
    if (const auto inside = grown(selected, -1); !inside.isEmpty())
        painter.drawImage(inside.topLeft(), snapshot_.picture,
                          inside.translated(-snapshot_.bounds.topLeft()));
}

} // namespace jorvex::host
