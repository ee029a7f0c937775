/*
 * Drives the composer of one conversation: what the user types, attaches, picks or records comes
 * together here and leaves through sender_. The conversation's context says which message is being
 * answered or edited; followTarget() swaps the text when an edit begins or ends, and submit()
 * decides from the same state whether to edit, to send the drafts or to send plain text. Text that
 * the sender rejects comes back through restoreRejected(), but only into an empty field. Signals
 * link the parts, so most of the wiring stands in the constructor.
 */
#include "features/chat/composer/Composition.h"

#include "core/async/Await.h"
#include "core/i18n/LanguageNotifier.h"
#include "core/platform/AppLifecycle.h"
#include "core/router/AppSnackBar.h"
#include "core/router/Router.h"
#include "core/services/api/MessageService.h"
#include "core/services/session/SystemSettingsService.h"
#include "core/services/socket/WebSocketService.h"
#include "core/services/sound/voice/VoiceTranscription.h"
#include "features/chat/composer/ComposerRules.h"
#include "shared/files/FileChooser.h"

namespace jorvex {
namespace {

bool isPasteKey(const QEvent& event)
{
    // The event type has to be settled first: the cast below is valid only for a key event.
    if (event.type() != QEvent::KeyPress)
        return false;
    // Auto-repeat is ruled out so that a held key pastes one picture and not a row of them.
    const auto& key = static_cast<const QKeyEvent&>(event);
    return key.key() == Qt::Key_V && !key.isAutoRepeat() &&
           key.modifiers().testAnyFlags(Qt::ControlModifier | Qt::MetaModifier);
}

} // namespace

// Members are built in the order in which the class declares them: text_ before mentions_,
// mentions_ before memberActions_, and intake_ before screenshot_, since each is handed to the
// next. Keep that order when adding a part.
Composition::Composition(ConversationContext& context, PageEntry& page, QObject* parent)
    : QObject(parent),
      context_(context),
      page_(page),
      typing_(webSocketServiceProvider(), context.chatId()),
      mentions_(context, text_),
      memberActions_(context, mentions_, chatMemberServiceProvider()),
      intake_(context, systemSettingsServiceProvider(), fileChooserProvider()),
      sender_(context, batchSenderProvider(), chatListProvider(), systemSettingsServiceProvider()),
      tools_(context),
      screenshot_(context, intake_),
      buzz_(context, messageServiceProvider()),
      voice_(voiceRecordProvider(), voiceTranscriptionProvider(), appLifecycleProvider(), page)
{
    connect(&text_, &ComposerText::edited, this, [this] { typing_.follow(text_.value()); });
    connect(&sender_, &SendCoordinator::textRejected, this, &Composition::restoreRejected);
    connect(&voice_, &HoldToTalk::recorded, &sender_, &SendCoordinator::sendVoice);
    // A transcript only joins the text, where the user can still change it; a recording goes
    // straight to the sender.
    connect(&voice_, &HoldToTalk::transcribed, this, [this](const QString& transcript) {
        text_.insertAfterSelection(transcript);
        text_.focus();
    });
    connect(&context, &ConversationContext::targetChanged, this, &Composition::followTarget);
    connect(context.requests(), &ConversationRequests::composerFocusRequested, &text_, &ComposerText::focus);
    // An answer to, or an edit of, a message that has just been hidden would point at nothing
    // visible, so the target goes with it.
    connect(&context.messages(), &MessageListNotifier::messageHidden, this, [this](const QString& messageId) {
        const auto& target = isEditing() ? context_.editTarget() : context_.replyTarget();
        if (target && target->id == messageId)
            context_.clearTarget();
    });
    // Setting the flag to its own value runs it through isBurnAllowed() again: it drops when the
    // setting has been turned off, and `changed` is emitted either way.
    connect(&systemSettingsProvider(), &SystemSettingsNotifier::changed, this,
            [this] { setBurnAfterRead(burnsAfterRead()); });
    // The title and the summary are translated when they are read, so a new language only needs
    // them read again.
    connect(&languageProvider(), &LanguageNotifier::changed, this, &Composition::changed);
    if (auto* window = appLifecycleProvider().window())
        window->installEventFilter(this);
}

QString Composition::targetTitle() const
{
    if (isEditing())
        return pickText("编辑消息", "編輯訊息", "Edit message");
    return hasTarget() ? mentionName(context_.replyTarget()->senderName) : QString();
}

QString Composition::targetSummary() const
{
    return hasTarget() ? messagePreview(*(isEditing() ? context_.editTarget() : context_.replyTarget()))
                       : QString();
}

bool Composition::isBurnAllowed() const
{
    return systemSettingsProvider().value().burnAfterReadEnabled;
}

void Composition::setBurnAfterRead(bool burns)
{
    // The wish counts only while the system settings allow it; asking for true when they do not
    // stores false.
    sender_.setBurnAfterRead(burns && isBurnAllowed());
    emit changed();
}

void Composition::submit()
{
    const auto text = text_.value().trimmed();
    // Attachments are no part of an edit; they wait for the next send, and so do the rules about them.
    const bool sendsDrafts = !intake_.isEmpty() && !isEditing();
    // With an edit running, waiting drafts do not make up for empty text: sendsDrafts is false
    // then, and an empty edit ends here.
    if (text_.isComposing() || (text.isEmpty() && !sendsDrafts) || !context_.checkContent(text, sendsDrafts))
        return;

    // An edit neither takes the mentions nor empties the field itself. The earlier text returns
    // through followTarget() when the target changes.
    if (const auto edited = context_.editTarget()) {
        sender_.edit(*edited, text);
        context_.clearTarget();
    } else if (sendsDrafts) {
        sender_.sendDrafts(intake_.takeAll(), text, mentions_.take());
        text_.set({});
    } else if (sender_.checkQuote()) {
        // The mentions are taken while their text is still in the field. The field is emptied
        // before sending, because restoreRejected() leaves a field with text alone, even for a
        // rejection that comes during the call.
        const auto mentioned = mentions_.take();
        text_.set({});
        sender_.sendText(text, mentioned);
    }
    typing_.stop();
    text_.focus();
}

void Composition::pickEmoji(const PickedEmoji& emoji)
{
    if (emoji.isCustom()) {
        if (!intake_.isEmpty()) {
            AppSnackBar::plain(pickText("先发送图片，再发送自定义表情", "先傳送圖片，再傳送自訂表情",
                                        "Send the photo first, then send the custom emoji."));
        } else if (context_.checkContent({}, true)) {
            sender_.sendCustomEmoji(emoji.picture);
        }
    } else if (!intake_.isEmpty() || isEditing()) {
        // While drafts wait or an edit runs, the emoji belongs to the text that goes with them.
        // Otherwise it is sent by itself below, and the unsent text stays in the field.
        text_.replaceSelection(emoji.text);
    } else if (context_.checkContent(emoji.text, false) && sender_.checkQuote()) {
        sender_.sendText(emoji.text);
    }
}

qreal Composition::heightOfText(qreal windowHeight, bool hasDrafts, qreal chosen, qreal textHeight,
                                qreal lineHeight, qreal bottomPadding)
{
    return textAreaHeight(windowHeight, hasDrafts, chosen, {textHeight, lineHeight, bottomPadding});
}

/// A picture can be pasted wherever the focus is; the key goes on to whoever else wants it.
bool Composition::eventFilter(QObject*, QEvent* event)
{
    // An editor that has the focus handles the key itself, so this steps in only when the focus is
    // elsewhere, the editor is visible and its page is the current one.
    const auto* editor = text_.editor();
    if (isPasteKey(*event) && editor && editor->isVisible() && !editor->hasActiveFocus() && page_.isCurrent())
        pasteFromElsewhere();
    return false;
}

void Composition::followTarget()
{
    if (const auto& edited = context_.editTarget()) {
        // Only the first edit sets the text aside. With "hi" in the field, editing one message and
        // then another keeps "hi", not the first message's content. Empty text is set aside too,
        // as an optional that holds an empty string.
        if (!setAside_)
            setAside_ = text_.value();
        text_.set(edited->content);
    } else if (setAside_) {
        // The exchange empties setAside_, so a later change of target, such as a new answer,
        // leaves the text as it is.
        text_.set(*std::exchange(setAside_, {}));
    }
    emit changed();
}

void Composition::restoreRejected(const QString& text, const TextOptions& options)
{
    // Anything the user has begun since then wins over the rejected text.
    if (!text_.value().isEmpty() || text_.isComposing() || isEditing())
        return;
    text_.set(text);
    mentions_.giveBack(options.mentions);
    // The answer is taken up again only if the quoted message is still in the list and not
    // deleted; otherwise the text returns without it.
    if (const auto* quoted = context_.messages().find(options.replyTo.msgId); quoted && !quoted->isDeleted)
        context_.startReply(*quoted);
    // Text that was put back is not the user typing.
    typing_.stop();
}

Task<> Composition::showEmojiPanel(QRectF anchor, QRectF bounds)
{
    co_await appRouterProvider().show(
        popupPage("Jorvex.Composer/DesktopEmojiOverlay",
                  {{"anchor", anchor}, {"bounds", bounds}, {"composition", QVariant::fromValue(this)}}));
    text_.focus();
}

Task<> Composition::pasteFromElsewhere()
{
    // The picture brings the focus to the text, which must not get this same key and paste it again.
    co_await nextTurn();
    co_await intake_.pasteImage();
}

Task<> Composition::pasteImageOrText()
{
    // The text is pasted only on false, when there was no picture. A picture that was too large or
    // failed yields true.
    if (!co_await intake_.pasteImage())
        text_.pasteFromClipboard();
}

} // namespace jorvex
