#pragma once

#include "shared/emoji/LottieLibrary.h"
#include "shared/views/layout/Sight.h"

namespace jorvex {

/// A bundled animation, fitted into the item. It is loaded when it first comes into sight, and runs only
/// while at least a tenth of it is on screen.
class VisibleLottie : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    /// Such as "assets/emoji/lottie/joy.json".
    Q_PROPERTY(QString asset MEMBER asset_ NOTIFY assetChanged)
    /// When false it keeps its present frame.
    Q_PROPERTY(bool playing MEMBER playing_ NOTIFY playbackChanged)
    /// When false it plays once.
    Q_PROPERTY(bool loop MEMBER loop_ NOTIFY playbackChanged)
    Q_PROPERTY(bool loaded READ isLoaded NOTIFY statusChanged)
    Q_PROPERTY(bool failed READ hasFailed NOTIFY statusChanged)

public:
    explicit VisibleLottie(QQuickItem* parent = nullptr);

    bool isLoaded() const { return !frames_.images.isEmpty(); }
    bool hasFailed() const { return failed_; }
    bool isRunning() const { return nextFrame_.isActive(); }
    qsizetype frame() const { return frame_; }

signals:
    void assetChanged();
    void playbackChanged();
    void statusChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* node, UpdatePaintNodeData*) override;
    void geometryChange(const QRectF& geometry, const QRectF& previous) override;

private:
    void restart();
    void refresh();
    /// Loads, starts or stops, as the item's place on the screen demands.
    void review();
    Task<> load(int pixels);
    void advance();

    QString asset_;
    bool playing_ = true;
    bool loop_ = true;
    bool failed_ = false;
    int requestedPixels_ = 0;
    Generation loads_;
    LottieFrames frames_;
    /// Shows until the frames are there.
    QImage poster_;
    qsizetype frame_ = 0;
    Timer nextFrame_;
    Sight sight_{this};
};

} // namespace jorvex
