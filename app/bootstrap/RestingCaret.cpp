/*
 * Sets the application's cursor flash time to zero once ten seconds pass without a key press,
 * mouse press or focus event in the window, and restores the saved value at the next one.
 */
#include "bootstrap/RestingCaret.h"

#include <QGuiApplication>
#include <QStyleHints>

namespace jorvex {
namespace {

constexpr Duration blinkingTime = 10s;

} // namespace

RestingCaret::RestingCaret(QWindow& window) : flashTime_(QGuiApplication::styleHints()->cursorFlashTime())
{
    window.installEventFilter(this);
    wake();
}

RestingCaret::~RestingCaret()
{
    QGuiApplication::styleHints()->setCursorFlashTime(flashTime_);
}

bool RestingCaret::eventFilter(QObject*, QEvent* event)
{
    const auto type = event->type();
    if (type == QEvent::KeyPress || type == QEvent::MouseButtonPress || type == QEvent::FocusIn)
        wake();
    return false;
}

void RestingCaret::wake()
{
    QGuiApplication::styleHints()->setCursorFlashTime(flashTime_);
    // Starting the timer again drops the earlier countdown: a key at 8 s moves the rest from 10 s
    // to 18 s.
    rest_.once(blinkingTime, [] { QGuiApplication::styleHints()->setCursorFlashTime(0); });
}

} // namespace jorvex
