/*
 * Drives the media viewer on top of a MediaTrail, which holds the items and the place among them.
 * Each change of the trail updates the properties and preloads the pictures on either side.
 * showActions() runs one chain of coroutines, from the choice of an action to saving, adding an
 * emoji or forwarding. The media can vanish during any of their waits, so canForward() is asked
 * again along the way, and actionsOpen_ holds back step() until the chain ends.
 */
#include "features/chat/viewer/ConversationMediaViewerState.h"

#include "core/i18n/AppLanguage.h"
#include "core/network/ServerMessages.h"
#include "core/router/AppSnackBar.h"
#include "domain/chat/messages/ForwardTargets.h"
#include "domain/chat/models/GifTimeline.h"
#include "features/chat/attachments/ChatMedia.h"
#include "features/chat/emoji/MessageEmoji.h"
#include "features/chat/forward/MediaForward.h"
#include "shared/viewer/Viewers.h"

namespace jorvex {
namespace {

void showFeedback(const QString& text)
{
    AppSnackBar::show({.text = text, .duration = 1300ms});
}

} // namespace

void ConversationMediaViewerState::start()
{
    // The trail needs the page's argument, so it does not exist before this; the property getters
    // allow for that, while step() and the actions presume it.
    trail_.emplace(argument<MessageItem>("message"));
    connect(&*trail_, &MediaTrail::changed, this, &PageState::changed);
    connect(&*trail_, &MediaTrail::changed, this, &ConversationMediaViewerState::warmNeighbours);
    // The trail filled itself in its constructor, before the connections above, so its first state
    // is warmed and announced by hand.
    warmNeighbours();
    emit changed();
}

QString ConversationMediaViewerState::mediaKey() const
{
    if (!trail_ || trail_->index() < 0)
        return {};
    // The user's own video plays on when its upload ends and gives it another address.
    const auto& item = trail_->current();
    const bool isOwnVideo = item.isOutgoing && item.type == MessageItemType::video;
    // For key "k", id "7" and address "u" this is "k 7u", which changes with a new address; for
    // the user's own video it stays "k ".
    return item.key + ' ' + (isOwnVideo ? QString() : item.id + item.mediaUrl);
}

QString ConversationMediaViewerState::caption() const
{
    if (!trail_)
        return {};
    // A notice takes the place of the position until the next step clears it.
    switch (trail_->notice()) {
    case MediaTrail::Notice::noMore:
        return pickText("暂无更多图片或视频", "暫無更多圖片或影片", "No more media available");
    case MediaTrail::Notice::failed:
        return pickText("加载失败，请重试", "載入失敗，請重試", "Could not load. Retry.");
    case MediaTrail::Notice::none:
        break;
    }
    // The index counts from 0, the caption from 1: index 2 of 5 items reads "3 / 5".
    return trail_->index() < 0 ? QString()
                               : QString("%1 / %2").arg(trail_->index() + 1).arg(trail_->media().size());
}

void ConversationMediaViewerState::step(int delta)
{
    if (!actionsOpen_)
        trail_->step(delta);
}

void ConversationMediaViewerState::warmNeighbours()
{
    // The list is rebuilt for the new place; the old one serves to skip pictures already
    // requested.
    const auto before = std::exchange(warmed_, {});
    for (const int place : {trail_->index() - 1, trail_->index() + 1}) {
        const auto item = trail_->media().value(place);
        // value() gives an empty item beyond either end, but with an index of -1 place 0 could be
        // a real item, hence the test of the index.
        if (trail_->index() < 0 || item.isGif() || isGifSource(item.thumbnail))
            continue;
        warmed_.append(ChatMedia::preview(item));
        if (!before.contains(warmed_.last()))
            preloadPicture(warmed_.last(), {Viewers::placeholderSize()});
    }
}

Task<> ConversationMediaViewerState::openMediaActions()
{
    if (actionsOpen_ || isBusy() || !canForward())
        co_return;
    // Set before the first wait and cleared after the last, so a second tap meanwhile opens
    // nothing.
    actionsOpen_ = true;
    co_await runChosenAction();
    actionsOpen_ = false;
}

Task<> ConversationMediaViewerState::runChosenAction()
{
    const auto item = current();
    const auto chats =
        mediaForwardDestinations(co_await forwardChatsProvider().loadForwardChats(), item.chatId);
    if (!canForward())
        co_return;
    const bool isVideo = item.type == MessageItemType::video;
    const auto choice = co_await showConversationMediaActions(canAddMessageEmoji(item), chats, isVideo);
    if (!choice || !canForward())
        co_return;

    if (choice->action == PreviewMediaAction::save) {
        emit saveRequested();
    } else if (choice->action == PreviewMediaAction::addEmoji) {
        co_await addToEmoji();
    } else {
        // A destination picked in the action sheet itself skips the picker, but not the
        // confirmation.
        const auto target = choice->target ? choice->target : co_await pickMediaForwardDestination(chats);
        if (target && canForward() && co_await confirmMediaForward(*target, isVideo))
            co_await forwardTo(*target);
    }
}

Task<> ConversationMediaViewerState::addToEmoji()
{
    // May be called once the viewer is closed, so it holds a QPointer and answers false for a
    // destroyed state, as it does when another address is shown.
    const auto isStillShown = [self = QPointer(this), address = current().mediaUrl] {
        return self && self->canForward() && self->current().mediaUrl == address;
    };
    const auto result = co_await addMessageEmoji(current(), isStillShown);
    if (canForward())
        showFeedback(messageEmojiFeedback(result));
}

// The target is taken by value, so that the coroutine owns it across its wait.
Task<> ConversationMediaViewerState::forwardTo(ChatItem target)
{
    // Read anew, because the destination can disappear while the picker or the confirmation is
    // open.
    const auto chats = forwardChatsProvider().chats();
    if (!canForward()) {
        showFeedback(pickText("内容已失效，无法转发", "內容已失效，無法轉發",
                              "This media is no longer available to forward."));
    } else if (std::ranges::find(chats, target.id, &ChatItem::id) == chats.end()) {
        showFeedback(
            pickText("目标会话已不可用", "目標對話已不可用", "The destination chat is no longer available."));
    } else if (const auto answer =
                   co_await trail_->messages().actions().forwardPreviewMedia(current(), target.id);
               answer.isSuccess()) {
        showFeedback(pickText("已转发给「%1」", "已轉發給「%1」", "Forwarded to “%1”")
                         .arg(mediaForwardChatName(target)));
    } else {
        showFeedback(localizeServerMessage(answer.message, {"转发失败，请重试", "轉發失敗，請重試",
                                                            "Could not forward. Please try again."}));
    }
}

} // namespace jorvex
