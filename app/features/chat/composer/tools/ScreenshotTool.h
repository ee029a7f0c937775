#pragma once

#include "core/async/Coordination.h"

#include <QQmlEngine>
#include <QRectF>

namespace jorvex {

class AttachmentIntake;
class ConversationContext;

/// Takes a screenshot, has it edited, and adds it to the drafts or forwards it from the editor.
class ScreenshotTool : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("It belongs to a Composition")

public:
    ScreenshotTool(ConversationContext& context, AttachmentIntake& intake)
        : context_(context), intake_(intake)
    {
    }

    /// Does nothing while a capture is under way.
    Q_INVOKABLE void capture();
    Q_INVOKABLE void openOptions(const QRectF& anchor) { chooseOptions(anchor); }

private:
    Task<> captureAndEdit();
    Task<bool> forward(QByteArray png);
    Task<> chooseOptions(QRectF anchor);

    ConversationContext& context_;
    AttachmentIntake& intake_;
    SingleFlight<> capturing_;
};

} // namespace jorvex
