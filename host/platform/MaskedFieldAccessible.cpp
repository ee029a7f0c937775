#include "host/platform/MaskedFieldAccessible.h"

#include <QQuickWindow>

namespace jorvex::host {
namespace {

/// The echo modes of a text input, of which only the first shows what is typed.
constexpr int normalEcho = 0;

/// A field hides its text when its echo mode says so, or when it can be told to: such a field is ours from
/// the start, for a client keeps the interface that it was first given.
bool hidesText(const QObject& object)
{
    return object.inherits("QQuickTextInput") &&
           (object.property("echoMode").toInt() != normalEcho || object.property("obscured").isValid());
}

QAccessibleInterface* maskedFields(const QString&, QObject* object)
{
    auto* field = qobject_cast<QQuickItem*>(object);
    return field && hidesText(*field) ? new MaskedFieldAccessible(*field) : nullptr;
}

/// The name that the view gave the field, else the hint that it shows while empty. The toolkit hands out no
/// name of a field that hides its text, so the view's own name for it comes first.
QString nameOf(const QQuickItem& field)
{
    if (const auto given = field.property("accessibleName").toString(); !given.isEmpty())
        return given;
    for (const auto* child : field.children()) {
        if (child->inherits("QQuickAccessibleAttached")) {
            const auto name = child->property("name").toString();
            if (!name.isEmpty())
                return name;
        }
    }
    return field.property("placeholderText").toString();
}

/// Whether the view left the item out of what a reader is told.
bool leftOut(const QQuickItem& item)
{
    for (const auto* child : item.children())
        if (child->inherits("QQuickAccessibleAttached"))
            return child->property("ignored").toBool();
    return false;
}

} // namespace

MaskedFieldAccessible::MaskedFieldAccessible(QQuickItem& field) : QAccessibleObject(&field), field_(&field) {}

void MaskedFieldAccessible::install()
{
    static const bool installed = [] {
        QAccessible::installFactory(maskedFields);
        return true;
    }();
    Q_UNUSED(installed);
}

QWindow* MaskedFieldAccessible::window() const
{
    return field_ ? field_->window() : nullptr;
}

QAccessibleInterface* MaskedFieldAccessible::parent() const
{
    // The nearest item above that clients are told of, as the toolkit's own items find theirs.
    auto* window = field_ ? field_->window() : nullptr;
    for (auto* above = field_ ? field_->parentItem() : nullptr; above; above = above->parentItem()) {
        if (window && above == window->contentItem())
            break;
        const auto* face = QAccessible::queryAccessibleInterface(above);
        if (face && face->role() != QAccessible::NoRole && face->role() != QAccessible::Client)
            return QAccessible::queryAccessibleInterface(above);
    }
    return window ? QAccessible::queryAccessibleInterface(window) : nullptr;
}

QList<QQuickItem*> MaskedFieldAccessible::buttons() const
{
    // Only what acts: the texts that draw its hint are told as its name or its description.
    QList<QQuickItem*> found;
    QList<QQuickItem*> waiting = field_ ? field_->childItems() : QList<QQuickItem*>();
    while (!waiting.isEmpty()) {
        auto* item = waiting.takeFirst();
        if (!item->isVisible())
            continue;
        if (item->inherits("QQuickAbstractButton")) {
            const auto* face = QAccessible::queryAccessibleInterface(item);
            if (face && !face->state().invisible && !leftOut(*item))
                found.append(item);
        } else
            waiting += item->childItems();
    }
    return found;
}

QAccessibleInterface* MaskedFieldAccessible::child(int index) const
{
    const auto found = buttons();
    return index >= 0 && index < found.size() ? QAccessible::queryAccessibleInterface(found[index]) : nullptr;
}

int MaskedFieldAccessible::childCount() const
{
    return int(buttons().size());
}

int MaskedFieldAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    return child ? int(buttons().indexOf(qobject_cast<QQuickItem*>(child->object()))) : -1;
}

QAccessibleInterface* MaskedFieldAccessible::childAt(int x, int y) const
{
    for (auto* button : buttons()) {
        auto* face = QAccessible::queryAccessibleInterface(button);
        if (face && face->rect().contains(x, y))
            return face;
    }
    return nullptr;
}

QString MaskedFieldAccessible::text(QAccessible::Text kind) const
{
    if (!field_)
        return {};
    switch (kind) {
    case QAccessible::Name:
        return nameOf(*field_);
    case QAccessible::Value:
        return shownText();
    case QAccessible::Description: {
        // The hint that shows while the field is empty, where the field is named otherwise: its only
        // children are its buttons, so a reader finds no text that draws it.
        const auto hint = field_->property("placeholderText").toString();
        return hint == nameOf(*field_) ? QString() : hint;
    }
    default:
        return {};
    }
}

QRect MaskedFieldAccessible::rect() const
{
    if (!field_ || !field_->window())
        return {};
    // The whole field, not its bounding rectangle, which a text input makes that of its text and cursor.
    const auto scene =
        field_->mapRectToScene(QRectF(0, 0, field_->width(), field_->height())).toAlignedRect();
    return QRect(field_->window()->mapToGlobal(scene.topLeft()), scene.size());
}

QAccessible::State MaskedFieldAccessible::state() const
{
    QAccessible::State state;
    if (!field_)
        return state;
    state.focusable = field_->isEnabled();
    state.focused = field_->hasActiveFocus();
    state.disabled = !field_->isEnabled();
    state.invisible = !field_->isVisible();
    state.editable = !field_->property("readOnly").toBool();
    state.readOnly = !state.editable;
    state.passwordEdit = field_->property("echoMode").toInt() != normalEcho;
    state.selectableText = true;
    return state;
}

void* MaskedFieldAccessible::interface_cast(QAccessible::InterfaceType type)
{
    return type == QAccessible::TextInterface ? static_cast<QAccessibleTextInterface*>(this) : nullptr;
}

QString MaskedFieldAccessible::shownText() const
{
    // What the field draws: its dots, or the text itself once the user has asked to see it.
    return field_ ? field_->property("displayText").toString() : QString();
}

void MaskedFieldAccessible::selection(int index, int* start, int* end) const
{
    *start = *end = 0;
    if (index != 0 || !field_)
        return;
    *start = field_->property("selectionStart").toInt();
    *end = field_->property("selectionEnd").toInt();
}

int MaskedFieldAccessible::selectionCount() const
{
    int start = 0;
    int end = 0;
    selection(0, &start, &end);
    return start == end ? 0 : 1;
}

int MaskedFieldAccessible::cursorPosition() const
{
    return field_ ? field_->property("cursorPosition").toInt() : 0;
}

QString MaskedFieldAccessible::text(int start, int end) const
{
    const auto shown = shownText();
    if (end < 0 || end > shown.size())
        end = int(shown.size());
    start = std::clamp(start, 0, end);
    return shown.mid(start, end - start);
}

int MaskedFieldAccessible::characterCount() const
{
    return int(shownText().size());
}

QString MaskedFieldAccessible::attributes(int offset, int* start, int* end) const
{
    *start = *end = std::clamp(offset, 0, characterCount());
    return {};
}

} // namespace jorvex::host
