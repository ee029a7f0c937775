#pragma once

#include <QQuickPaintedItem>

namespace jorvex {

/// Twenty bars, the same for every message, that fill as it is played.
class VoiceWave : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal progress MEMBER progress_ NOTIFY changed)
    /// While set, the played bars sway with the phase, which runs from 0 to 1.
    Q_PROPERTY(bool playing MEMBER playing_ NOTIFY changed)
    Q_PROPERTY(qreal phase MEMBER phase_ NOTIFY changed)
    Q_PROPERTY(QColor playedColor MEMBER playedColor_ NOTIFY changed)
    Q_PROPERTY(QColor idleColor MEMBER idleColor_ NOTIFY changed)

public:
    explicit VoiceWave(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;

signals:
    void changed();

private:
    qreal progress_ = 0;
    bool playing_ = false;
    qreal phase_ = 0;
    QColor playedColor_;
    QColor idleColor_;
};

} // namespace jorvex
