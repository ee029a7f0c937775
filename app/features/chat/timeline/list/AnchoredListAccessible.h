#pragma once

#include <QAccessibleObject>
#include <QPointer>

namespace jorvex {

class AnchoredList;

/// What accessibility clients are told of a conversation's list: the toolkit's own interface serves every row
/// that the list holds, also those that wait out of the way beyond its edges for a message to show, and reads
/// out whatever they showed last. This one serves the objects of the rows in view only, from the top down.
class AnchoredListAccessible : public QAccessibleObject {
public:
    explicit AnchoredListAccessible(AnchoredList& list);

    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QString text(QAccessible::Text kind) const override;
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::List; }
    QAccessible::State state() const override;

    /// Stands before the toolkit's interface for every such list.
    static void install();

private:
    QList<QObject*> shown() const;

    QPointer<AnchoredList> list_;
};

} // namespace jorvex
