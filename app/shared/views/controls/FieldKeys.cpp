#include "shared/views/controls/FieldKeys.h"

#include <QKeyEvent>

namespace jorvex {

void FieldKeys::setField(QQuickItem* field)
{
    if (field_)
        field_->removeEventFilter(this);
    field_ = field;
    if (field)
        field->installEventFilter(this);
}

namespace {

bool movesOn(const QKeyEvent& key)
{
    switch (key.key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Escape:
        return true;
    default:
        return false;
    }
}

} // namespace

bool FieldKeys::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
        // Only a key that the field has the focus for reaches it first; one that comes to it with the focus
        // elsewhere was left by a control inside it. Left unaccepted, it goes on to the field's parent. The
        // keys that move between the field and what it leads to, which edit nothing, still reach the field's
        // own handlers: Down from a search field's clear button enters its results, as from the field.
        if (watched == field_ && !field_->hasActiveFocus() && !movesOn(*static_cast<QKeyEvent*>(event))) {
            event->ignore();
            return true;
        }
        break;
    default:
        break;
    }
    return false;
}

} // namespace jorvex
