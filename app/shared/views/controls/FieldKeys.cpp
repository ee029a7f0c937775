#include "shared/views/controls/FieldKeys.h"

namespace jorvex {

void FieldKeys::setField(QQuickItem* field)
{
    if (field_)
        field_->removeEventFilter(this);
    field_ = field;
    if (field)
        field->installEventFilter(this);
}

bool FieldKeys::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
        // Only a key that the field has the focus for reaches it first; one that comes to it with the focus
        // elsewhere was left by a control inside it. Left unaccepted, it goes on to the field's parent.
        if (watched == field_ && !field_->hasActiveFocus()) {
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
