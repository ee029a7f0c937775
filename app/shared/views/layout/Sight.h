#pragma once

#include <QQuickItem>

namespace jorvex {

/// Tells how much of its parent the user can see, so that animations can rest when scrolled out of view.
/// It looks only when the window draws a frame anyway.
class Sight : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    /// From 0 to 1; 0 while the parent is hidden or the window minimised.
    Q_PROPERTY(qreal fraction READ fraction NOTIFY fractionChanged)
    Q_PROPERTY(bool inSight READ isInSight NOTIFY fractionChanged)

public:
    explicit Sight(QQuickItem* parent = nullptr);
    ~Sight() override;

    qreal fraction() const { return fraction_; }
    bool isInSight() const { return fraction_ > 0; }

signals:
    void fractionChanged();

private:
    void follow(QQuickWindow* window);
    void look();
    qreal measure() const;

    QMetaObject::Connection frames_;
    qreal fraction_ = 0;
};

} // namespace jorvex
