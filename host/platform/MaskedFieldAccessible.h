#pragma once

#include <QAccessibleObject>
#include <QPointer>
#include <QQuickItem>

namespace jorvex::host {

/// What accessibility clients are told of a field that hides its text, such as a password: the toolkit's own
/// interface hands them the typed text as it is, and gives the field no name. This one names the field, tells
/// that it holds a password and shows its text as dots, as the field itself does, until it is shown; the
/// buttons inside it, such as the one that shows the text, are its children.
class MaskedFieldAccessible : public QAccessibleObject, public QAccessibleTextInterface {
public:
    explicit MaskedFieldAccessible(QQuickItem& field);

    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    /// Its children are the buttons inside it, such as the one that shows the text.
    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QString text(QAccessible::Text kind) const override;
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::EditableText; }
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    void selection(int index, int* start, int* end) const override;
    int selectionCount() const override;
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override;
    void setCursorPosition(int) override {}
    QString text(int start, int end) const override;
    int characterCount() const override;
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* start, int* end) const override;

    /// Stands before the toolkit's interface for every field that hides its text, now or once it is told to.
    static void install();

private:
    QString shownText() const;
    QList<QQuickItem*> buttons() const;

    QPointer<QQuickItem> field_;
};

} // namespace jorvex::host
