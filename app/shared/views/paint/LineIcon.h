#pragma once

#include "shared/views/paint/PaintedPicture.h"

namespace jorvex {

/// A one-colour picture file (an SVG line icon among the resources) drawn at the item's size in any colour,
/// for the few icons that the icon font lacks.
class LineIcon : public PaintedPicture {
    Q_OBJECT
    QML_ELEMENT
    /// A resource path such as ":/assets/icons/x.svg".
    Q_PROPERTY(QString source MEMBER source_ NOTIFY changed)
    Q_PROPERTY(QColor color MEMBER color_ NOTIFY changed)
    /// Whether the file could be read; a missing one draws nothing.
    Q_PROPERTY(bool ready READ isReady NOTIFY readyChanged)

public:
    explicit LineIcon(QQuickItem* parent = nullptr);

    bool isReady() const { return ready_; }
    void paint(QPainter* painter) override;

signals:
    void changed();
    void readyChanged();

private:
    QString source_;
    QColor color_ = Qt::black;
    bool ready_ = false;
};

} // namespace jorvex
