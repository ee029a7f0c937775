#pragma once

#include "core/router/PageEntry.h"
#include "features/chat/composer/drafts/AttachmentIntake.h"
#include "features/chat/composer/mentions/MemberActions.h"
#include "features/chat/composer/mentions/Mentions.h"
#include "features/chat/composer/sending/SendCoordinator.h"
#include "features/chat/composer/text/ComposerText.h"
#include "features/chat/composer/text/OwnTyping.h"
#include "features/chat/composer/tools/ComposerTools.h"
#include "features/chat/composer/tools/GroupBuzz.h"
#include "features/chat/composer/tools/ScreenshotTool.h"
#include "features/chat/composer/voice/HoldToTalk.h"
#include "features/chat/context/ConversationContext.h"
#include "features/chat/emoji/PickedEmoji.h"

namespace jorvex {

/// The next message of one open conversation: its text, attachments, mentions and flags, and what sending it
/// does with them.
class Composition : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("ComposerState makes it")
    Q_PROPERTY(jorvex::ConversationContext* context READ context CONSTANT)
    Q_PROPERTY(jorvex::ComposerText* text READ text CONSTANT)
    Q_PROPERTY(jorvex::Mentions* mentions READ mentions CONSTANT)
    Q_PROPERTY(jorvex::AttachmentIntake* intake READ intake CONSTANT)
    Q_PROPERTY(jorvex::ComposerTools* tools READ tools CONSTANT)
    Q_PROPERTY(jorvex::ScreenshotTool* screenshot READ screenshot CONSTANT)
    Q_PROPERTY(jorvex::GroupBuzz* buzz READ buzz CONSTANT)
    Q_PROPERTY(jorvex::HoldToTalk* voice READ voice CONSTANT)
    /// Whether a message is being answered or edited.
    Q_PROPERTY(bool hasTarget READ hasTarget NOTIFY changed)
    Q_PROPERTY(bool editing READ isEditing NOTIFY changed)
    Q_PROPERTY(QString targetTitle READ targetTitle NOTIFY changed)
    Q_PROPERTY(QString targetSummary READ targetSummary NOTIFY changed)
    Q_PROPERTY(bool burnAllowed READ isBurnAllowed NOTIFY changed)
    Q_PROPERTY(bool burnAfterRead READ burnsAfterRead WRITE setBurnAfterRead NOTIFY changed)

public:
    Composition(ConversationContext& context, PageEntry& page, QObject* parent);

    ConversationContext* context() const { return &context_; }
    ComposerText* text() { return &text_; }
    Mentions* mentions() { return &mentions_; }
    AttachmentIntake* intake() { return &intake_; }
    ComposerTools* tools() { return &tools_; }
    ScreenshotTool* screenshot() { return &screenshot_; }
    GroupBuzz* buzz() { return &buzz_; }
    HoldToTalk* voice() { return &voice_; }

    bool hasTarget() const { return context_.replyTarget() || context_.editTarget(); }
    bool isEditing() const { return context_.editTarget().has_value(); }
    QString targetTitle() const;
    QString targetSummary() const;
    bool isBurnAllowed() const;
    bool burnsAfterRead() const { return sender_.burnsAfterRead(); }
    void setBurnAfterRead(bool burns);

    Q_INVOKABLE void submit();
    /// Pastes the clipboard's picture or, when it has none, its text.
    Q_INVOKABLE void paste() { pasteImageOrText(); }
    /// Opens the panel over its button, within `bounds`, the conversation's part of the window.
    Q_INVOKABLE void openEmojiPanel(const QRectF& anchor, const QRectF& bounds)
    {
        showEmojiPanel(anchor, bounds);
    }
    /// Sends the emoji at once and leaves the text alone, unless it can only be meant for the text.
    Q_INVOKABLE void pickEmoji(const jorvex::PickedEmoji& emoji);
    Q_INVOKABLE static qreal heightOfText(qreal windowHeight, bool hasDrafts, qreal chosen, qreal textHeight,
                                          qreal lineHeight, qreal bottomPadding);

signals:
    void changed();

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void followTarget();
    void restoreRejected(const QString& text, const TextOptions& options);
    Task<> pasteImageOrText();
    Task<> pasteFromElsewhere();
    Task<> showEmojiPanel(QRectF anchor, QRectF bounds);

    ConversationContext& context_;
    PageEntry& page_;
    ComposerText text_;
    OwnTyping typing_;
    Mentions mentions_;
    MemberActions memberActions_;
    AttachmentIntake intake_;
    SendCoordinator sender_;
    ComposerTools tools_;
    ScreenshotTool screenshot_;
    GroupBuzz buzz_;
    HoldToTalk voice_;
    /// What the user had written when an edit took over the text.
    std::optional<QString> setAside_;
};

} // namespace jorvex
