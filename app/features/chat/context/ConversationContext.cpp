/*
 * Merges what several shared providers know about one chat into a single state for its page. Their
 * changes run through updateDetails(), which refreshes record, inbox row and contact, and then
 * through updateAccess(), which works out whether the user may write; mute changes go straight to
 * the latter. Each signals only when its result differs. The getters combine these sources, so
 * they can answer before the server's record has arrived. Opening profiles and placing calls build
 * on the same state.
 */
#include "features/chat/context/ConversationContext.h"

#include "core/i18n/AppLocalizations.h"
#include "core/i18n/LanguageNotifier.h"
#include "core/router/AppSnackBar.h"
#include "core/router/Router.h"
#include "core/utils/PublicIdentity.h"
#include "core/utils/Text.h"
#include "domain/call/CallRules.h"
#include "domain/call/CallService.h"
#include "domain/chat/list/PrivatePeer.h"

namespace jorvex {
namespace {

constexpr auto shortBarDuration = 1300ms;

// Record and row may each be missing, and either is enough for a match. The first contact in list
// order that fits one of the ids is taken.
std::optional<ContactItem> findPrivateContact(const QList<ContactItem>& contacts, const Chat* chat,
                                              const ChatItem* row)
{
    const auto found = std::ranges::find_if(contacts, [&](const ContactItem& contact) {
        return (chat && contact.is(chat->targetUserId)) ||
               (row && (contact.is(row->peerUuid) || contact.is(row->peerUserId)));
    });
    return found == contacts.end() ? std::nullopt : std::optional(*found);
}

} // namespace

// target_ is declared first among the members, which matters here: chatId(), isGroup() and type()
// read it while the others are being initialised. Only a group asks for an appearance under its
// own id; other chats pass an empty one.
ConversationContext::ConversationContext(ConversationTarget target, QObject* parent)
    : QObject(parent),
      target_(std::move(target)),
      userId_(appContainer().accountId()),
      messages_(messageListProvider(chatId())),
      detail_(chatDetailProvider(chatId())),
      appearance_(chatAppearanceProvider(isGroup() ? chatId() : QString())),
      standing_{.type = type()}
{
    // A private chat has no mute status to follow, so mute_ stays null and updateAccess() skips
    // it.
    if (!isPrivate()) {
        mute_ = myMuteStatusProvider(chatId(), userId_);
        connect(mute_.get(), &FetchedBase::changed, this, &ConversationContext::updateAccess);
    }
    connect(detail_.get(), &FetchedBase::changed, this, &ConversationContext::updateDetails);
    connect(&chatListProvider(), &ChatListNotifier::chatsChanged, this, &ConversationContext::updateDetails);
    connect(&contactListProvider(), &ContactListNotifier::changed, this, &ConversationContext::updateDetails);
    // A message that is answered or edited while it is on its way gets the server's id later.
    connect(&messages_->model(), &ListModelBase::dataChanged, this, [this] {
        // At most one of the two is set. The row is found by its key, because the id is the very
        // thing that changes.
        auto& target = editTarget_ ? editTarget_ : replyTarget_;
        if (const auto* row = target ? messages_->model().find(target->key) : nullptr)
            target->id = row->id;
    });
    // title() can end in a localized text, so it has to be read again although no data changed.
    connect(&languageProvider(), &LanguageNotifier::changed, this, [this] {
        emit detailsChanged();
        updateAccess();
    });
    // The connections report only later changes; this takes in whatever the providers already
    // hold.
    updateDetails();
}

ChatMembersEntry& ConversationContext::members()
{
    if (!members_)
        members_ = chatMembersProvider(chatId());
    return *members_;
}

QString ConversationContext::title() const
{
    // The first name that is not blank wins: the contact's, the server record's, the inbox row's,
    // then the one the opener passed. The localized text keeps the title from being empty.
    return firstNonBlank({publicIdentityValue(contact_ ? contact_->name : QString()),
                          publicIdentityValue(chat() ? chat()->name : QString()),
                          publicIdentityValue(row_ ? row_->name : QString()),
                          publicIdentityValue(target_.name), localized("start_chat")});
}

QString ConversationContext::avatar() const
{
    // Same order as the title but with no last resort, so the result can be empty.
    return firstNonBlank({contact_ ? contact_->avatar : QString(), chat() ? chat()->avatar : QString(),
                          row_ ? row_->avatar : QString(), target_.avatar});
}

bool ConversationContext::isSelf() const
{
    // Either source is enough, so the inbox row can answer while the record is still loading.
    return (chat() && chat()->isSelf) || (row_ && row_->isSelf);
}

QString ConversationContext::peerId() const
{
    return privatePeerUuid(chatId(), contactListProvider().contacts(), chat(), row_.get());
}

Task<QString> ConversationContext::resolvePrivatePeer()
{
    if (!isPrivate())
        co_return QString();
    // The wait is skipped when the contacts, record or row already give the id.
    if (peerId().isEmpty())
        co_await detail_->latest();

    const auto peer = peerId();
    if (peer.isEmpty()) {
        // Drops the record that gave no peer, so that the retry the message asks for does not rest
        // on it.
        detail_->invalidate();
        AppSnackBar::warning(pickText("暂时无法获取对方资料，请重试", "暫時無法取得對方資料，請重試",
                                      "Could not load this contact. Please try again."));
    }
    co_return peer;
}

bool ConversationContext::checkContent(const QString& text, bool media)
{
    // Judged by the standing as last updated; nothing is fetched here. The refusal goes out as a
    // request signal, and the caller only learns whether to go on.
    const auto refusal = sendRefusal(standing_, text, media);
    if (refusal)
        emit requests_->refusalRequested(*refusal);
    return !refusal;
}

void ConversationContext::setSelecting(bool selecting)
{
    if (std::exchange(selecting_, selecting) != selecting)
        emit selectingChanged();
}

void ConversationContext::openUserProfile(const QString& userId, const QString& name, const QString& avatar)
{
    // Tells the profile which private chat it was opened from; from a group or channel it stays
    // empty.
    const auto privateChatId = isPrivate() ? chatId() : QString();
    if (isEmbedded())
        desktopSelectionProvider().setPanel({DesktopPanelType::user, userId, name, avatar, privateChatId});
    else
        showProfilePage(
            makeAddress({"user", userId}, {{"name", name}, {"avatar", avatar}, {"chat_id", privateChatId}}));
}

void ConversationContext::openFavorites()
{
    if (userId().trimmed().isEmpty()) {
        return AppSnackBar::warning(
            pickText("当前账号信息异常，请重新登录后再试", "目前帳號資訊異常，請重新登入後再試",
                     "Account information is invalid. Please sign in again and retry."));
    }
    appRouterProvider().push("/favorites");
}

void ConversationContext::showShortBar(const QString& text)
{
    AppSnackBar::show({.text = text, .duration = shortBarDuration});
}

void ConversationContext::updateDetails()
{
    // A tuple of copies, since the members are overwritten below; std::tie would hold references
    // and compare the new values with themselves.
    const auto before = std::tuple(standing_.record, standing_.isLoading, row_, contact_);
    // A refetch that fails takes nothing away from what is known.
    if (detail_->value())
        standing_.record = detail_->value();
    standing_.isLoading = detail_->isLoading();
    // Record and row are refreshed before the contact, because the contact is looked up by their
    // ids.
    row_ = chatListProvider().find(chatId());
    standing_.hasInboxRow = row_ != nullptr;
    if (isPrivate())
        contact_ = findPrivateContact(contactListProvider().contacts(), chat(), row_.get());

    if (before != std::tie(standing_.record, standing_.isLoading, row_, contact_))
        emit detailsChanged();
    // Runs even when the details are unchanged; updateAccess() makes its own comparison before it
    // signals.
    updateAccess();
}

void ConversationContext::updateAccess()
{
    // As with the record, a missing value leaves the last known mute in force.
    if (mute_ && mute_->value())
        standing_.mute = mute_->value();

    // The time left is shown in whole minutes at the finest, and the last tick ends the mute.
    const auto& mute = standing_.mute;
    // Negative once the end time has passed, which sets no further tick.
    const Duration left(mute && mute->isMuted ? Clock::now().msecsTo(mute->muteEndTime) : 0);
    // The extra millisecond carries each tick just past a minute boundary. With 150 s left the
    // first comes after 30.001 s, leaving 119.999 s; the next after 60 s, leaving 59.999 s; the
    // last after another 60 s, when the mute is 1 ms past its end and access is worked out without
    // it.
    if (left > 0ms)
        muteTick_.once(left % 1min + 1ms, [this] { updateAccess(); });

    const auto access = writeAccess(standing_);
    if (std::exchange(access_, access) != access)
        emit accessChanged();
}

void ConversationContext::setTargets(std::optional<MessageItem> reply, std::optional<MessageItem> edit)
{
    // Clearing when nothing is set stays silent. Setting a target signals even if it replaces the
    // same message, and so brings the focus back to the composer.
    if (!reply && !edit && !replyTarget_ && !editTarget_)
        return;
    // Both are assigned together, so starting a reply drops an edit in progress and the other way
    // round.
    replyTarget_ = std::move(reply);
    editTarget_ = std::move(edit);
    emit targetChanged();
    if (replyTarget_ || editTarget_)
        emit requests_->composerFocusRequested();
}

Task<> ConversationContext::showProfilePage(QString address)
{
    co_await appRouterProvider().push(address);
    // The remark or a block may have changed there.
    detail_->invalidate();
}

Task<> ConversationContext::call(bool video)
{
    // A chat with oneself has nobody to call.
    if (isSelf())
        co_return;
    const auto peer = co_await resolvePrivatePeer();
    // resolvePrivatePeer() has already told the user, or this is no private chat, so nothing more
    // is said.
    if (peer.isEmpty())
        co_return;
    auto& calls = callServiceProvider();
    // The call page opens only after the start has succeeded. Otherwise the service's own error is
    // shown, with a general text when it gives none.
    if (co_await calls.startCall(avatar(), title(), peer, video ? CallType::video : CallType::voice))
        appRouterProvider().push("/call");
    // A callee who declined, or was busy, is no failure: what became of the call is already on screen.
    else if (!calls.startWasDeclined())
        AppSnackBar::error(calls.callState().errorMessage.value_or(genericCallFailureText()));
}

} // namespace jorvex
