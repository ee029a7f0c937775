/*
 * Merges what is known of one person from three sources: the profile request, the contact list and
 * pushed profile events. open() must come first, since it sets the id that load() asks for and
 * that matching relies on until the server's ids are known. The remark is kept apart from the
 * record because it belongs to the contact: it comes from the contact list or the editor and goes
 * when the contact does. Later sources overwrite earlier ones field by field, and changed is
 * emitted once a source has been taken in.
 */
#include "features/profile/person/PersonRecord.h"

#include "core/i18n/AppLocalizations.h"
#include "core/network/ApiClient.h"
#include "core/network/ApiConfig.h"
#include "core/router/AppSnackBar.h"
#include "core/services/presence/UserPresenceNotifier.h"
#include "core/utils/PublicIdentity.h"
#include "core/utils/Text.h"
#include "domain/chat/list/ChatListNotifier.h"
#include "domain/contacts/book/ContactListNotifier.h"
#include "shared/views/prompts/Prompts.h"

namespace jorvex {
namespace {

constexpr int remarkLimit = 30;

QString userWord()
{
    return localized("user");
}

// Makes an empty text and a missing one the same value, so that comparing them does not report a
// change.
std::optional<QString> nonEmpty(const QString& text)
{
    return text.isEmpty() ? std::nullopt : std::optional(text);
}

} // namespace

void PersonRecord::open(const QString& openedId, const QString& openedName)
{
    openedId_ = openedId;
    openedName_ = openedName;
    // A person already in the contact list gets the remark before the profile has loaded.
    checkIsContact();
}

void PersonRecord::setRemark(const QString& remark)
{
    remark_ = nonEmpty(remark);
    emit changed();
}

void PersonRecord::setContact(bool isContact)
{
    isContact_ = isContact;
    // A remark is tied to the contact and must not outlive it in displayName().
    if (!isContact)
        remark_.reset();
    emit changed();
}

void PersonRecord::setLoading()
{
    isLoading_ = true;
    emit changed();
}

bool PersonRecord::matchesTarget(const QString& value) const
{
    // The record's ids are empty before the load, so without the first check an empty value would
    // match everybody.
    return !value.isEmpty() && (value == openedId_ || value == record_.id || value == record_.userId);
}

bool PersonRecord::isTarget(const ContactItem& contact) const
{
    return contact.is(openedId_) || contact.is(record_.id) || contact.is(record_.userId);
}

QString PersonRecord::displayName() const
{
    // The remark wins over the nickname, then comes the opener's name, then the general word. A
    // name that would draw nothing, such as one of invisible characters, is passed over.
    for (const auto& name : {remark_.value_or(QString()), record_.nickname.value_or(QString())})
        if (const auto shown = publicIdentityValue(name); drawsSomething(shown))
            return shown;
    const auto opened = publicDisplayName(openedName_, userWord());
    return drawsSomething(opened) ? opened : userWord();
}

QString PersonRecord::nicknameLine() const
{
    const auto remark = publicIdentityValue(remark_.value_or(QString()));
    const auto nickname = publicIdentityValue(record_.nickname.value_or(QString()));
    // Without a remark the nickname already serves as the display name, and a second line would
    // repeat it.
    if (remark.isEmpty() || nickname.isEmpty())
        return {};
    return pickText("昵称：", "暱稱：", "Nickname: ") + nickname;
}

QString PersonRecord::remark() const
{
    return publicIdentityValue(remark_.value_or(QString()));
}

QString PersonRecord::publicUsername() const
{
    return publicIdentityValue(record_.username.value_or(QString()));
}

QString PersonRecord::contactCloudId() const
{
    return publicCloudId(record_.shortId);
}

QString PersonRecord::cloudIdLine() const
{
    const auto id = contactCloudId();
    return id.isEmpty() ? QString() : AppLocalizations().publicIdWithValue(id);
}

void PersonRecord::checkIsContact()
{
    const auto contact = contactListProvider().find(openedId_);
    isContact_ = contact.has_value();
    remark_ = contact ? nonEmpty(contact->remark) : std::nullopt;
    emit changed();
}

Task<> PersonRecord::load()
{
    const auto response = co_await apiClientProvider().get(ApiPath("user") / openedId_, {.fresh = true});
    const auto record = response.read(&ProfileRecord::fromJson, "a profile");
    if (!record.isSuccess()) {
        // The record and the contact state stay as they were, so the page can still show the
        // opener's name.
        isLoading_ = false;
        loadFailed_ = true;
        emit changed();
        co_return;
    }
    const auto& loaded = *record.data;
    // The iterator found below points into this list and is read again further down, so no wait
    // may come between: a refresh could change the list.
    const auto& contacts = contactListProvider().contacts();
    // The ids as they were before this load, and so also the fresh profile id.
    const auto contact = std::ranges::find_if(contacts, [&](const ContactItem& item) {
        return isTarget(item) || (!loaded.id.isEmpty() && item.stableKey() == loaded.id);
    });
    if (!loaded.id.isEmpty())
        userPresenceProvider().track(loaded.id, loaded.isOnline, loaded.lastSeen);

    record_ = loaded;
    isContact_ = contact != contacts.end();
    remark_ = isContact_ ? nonEmpty(contact->remark) : std::nullopt;
    isLoading_ = false;
    loadFailed_ = false;
    emit changed();
}

void PersonRecord::followContacts()
{
    connect(&contactListProvider(), &ContactListNotifier::changed, this, [this] {
        const auto& contacts = contactListProvider().contacts();
        const bool isContact =
            std::ranges::any_of(contacts, [&](const ContactItem& item) { return isTarget(item); });
        if (isContact != isContact_) {
            isContact_ = isContact;
            if (!isContact)
                remark_.reset();
            emit changed();
        }
        // An entry matching by id is preferred; uuids are tried only when no id matches.
        auto entry =
            std::ranges::find_if(contacts, [&](const ContactItem& item) { return matchesTarget(item.id); });
        if (entry == contacts.end())
            entry = std::ranges::find_if(contacts,
                                         [&](const ContactItem& item) { return matchesTarget(item.uuid); });
        if (entry == contacts.end())
            return;
        const auto remark = nonEmpty(entry->remark);
        auto nickname = nonEmpty(entry->nickname);
        if (!nickname)
            nickname = record_.nickname;
        // The contact's general name stands in only when no nickname is known and there is no
        // remark. With a remark set, it is not stored as the nickname.
        if (!nickname && entry->remark.trimmed().isEmpty())
            nickname = nonEmpty(entry->name);
        const auto candidate = std::tuple(nickname, nonEmpty(entry->avatar), nonEmpty(entry->nicknameColor),
                                          nonEmpty(entry->premiumType), nonEmpty(entry->emojiAvatar), remark);
        // The contact list also changes for other people; without this comparison each such change
        // would redraw the profile.
        if (candidate == std::tuple(record_.nickname, record_.avatar, record_.nicknameColor,
                                    record_.premiumType, record_.emojiAvatar, remark_))
            return;
        std::tie(record_.nickname, record_.avatar, record_.nicknameColor, record_.premiumType,
                 record_.emojiAvatar, remark_) = candidate;
        emit changed();
    });
}

void PersonRecord::applyProfileEvent(const Json& frame)
{
    const auto userId = frame["user_id"].text();
    if (userId.isEmpty() || (userId != openedId_ && userId != record_.id))
        return;
    // Null means that the event says nothing of the field, while an empty text is a value: a "bio"
    // of "" clears the bio, a null one leaves it.
    const auto text = [&](const char* key) -> std::optional<QString> {
        const auto value = frame[key];
        return value.isNull() ? std::nullopt : std::optional(value.text());
    };
    const auto nickname = frame["nickname"].isNull() ? text("name") : text("nickname");
    // Unlike the fields below, an empty nickname is ignored, so the last one stays.
    if (nickname && !nickname->isEmpty())
        record_.nickname = nickname;
    const std::pair<const char*, std::optional<QString> ProfileRecord::*> fields[] = {
        {"username", &ProfileRecord::username},
        {"bio", &ProfileRecord::bio},
        {"nickname_color", &ProfileRecord::nicknameColor},
        {"premium_type", &ProfileRecord::premiumType},
        {"emoji_avatar", &ProfileRecord::emojiAvatar},
    };
    for (const auto& [key, field] : fields)
        if (const auto value = text(key))
            record_.*field = value;
    if (const auto shortId = text("short_id"))
        record_.shortId = *shortId;
    // An empty avatar removes the picture; another one is turned into a media URL before it is
    // stored.
    if (const auto avatar = text("avatar"))
        record_.avatar = avatar->isEmpty() ? std::nullopt : std::optional(ApiConfig::getMediaUrl(*avatar));
    emit changed();
}

Task<> PersonRecord::editRemark()
{
    const auto text = co_await showConversationTextEditor({.title = localized("edit_remark"),
                                                           .hint = localized("remark_hint"),
                                                           .initialValue = remark(),
                                                           .confirmLabel = localized("save"),
                                                           .maxLength = remarkLimit});
    // Only a cancelled editor ends here. An empty text goes on and removes the remark.
    if (!text)
        co_return;
    // Copied before the request, because a load finishing meanwhile could change id(), and the
    // inbox must be updated for the same person.
    const auto id = this->id();
    if (!co_await contactListProvider().updateRemark(id, *text)) {
        AppSnackBar::error(localized("remark_save_failed"));
        co_return;
    }
    remark_ = nonEmpty(*text);
    // Names the chat when the remark is cleared: with the nickname "Ann" and an empty text, the
    // chat is called "Ann" again.
    const auto fallback = firstNonBlank({publicIdentityValue(record_.nickname.value_or(QString())),
                                         publicIdentityValue(openedName_), userWord()});
    auto& inbox = chatListProvider();
    inbox.updatePrivateChatDisplayName(publicDisplayName(*text, fallback), id);
    // The inbox may know the chat under the id that the page was opened with, so that one is
    // renamed too when it differs.
    if (id != openedId_)
        inbox.updatePrivateChatDisplayName(publicDisplayName(*text, fallback), openedId_);
    emit changed();
    AppSnackBar::success(localized("remark_saved"));
    co_await inbox.loader().silentRefresh(true);
}

} // namespace jorvex
