#pragma once

#include <QPointer>
#include <QQuickItem>

namespace jorvex {

/// Keeps a text field to the keys that it has the focus for. A key that a control inside the field, such as
/// its clear button or its eye, leaves unused goes on up past the field as though the field were not there:
/// the toolkit would hand it to the field, which types it, so that what the user types after Tab rings such a
/// control would land in the field, a password in clear.
class FieldKeys : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* field READ field WRITE setField)

public:
    using QObject::QObject;

    QQuickItem* field() const { return field_; }
    void setField(QQuickItem* field);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QQuickItem> field_;
};

} // namespace jorvex
