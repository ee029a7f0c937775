/*
 * Searches the server for users, groups and channels as text is typed, and turns a hit into a
 * friend request, an open chat or a profile. Edits and searches raise the same counter,
 * searchSeq_, so an answer counts only if nothing was typed or searched after its request went
 * out. The raw hits stay in hits_; publish() derives the visible rows from them, the contact book
 * and the requests under way, so a change to any of these must end in publish().
 */
#include "features/contacts/NewContactPageState.h"

#include "core/i18n/AppLanguage.h"
#include "core/i18n/AppLocalizations.h"
#include "core/network/ApiConfig.h"
#include "core/network/ServerMessages.h"
#include "core/router/AppSnackBar.h"
#include "core/router/ProfileOpening.h"
#include "domain/chat/list/ChatListNotifier.h"
#include "shared/views/prompts/Prompts.h"

namespace jorvex {
namespace {

using namespace std::chrono_literals;

const FallbackTexts searchFailed{"搜索失败，请重试", "搜尋失敗，請重試", "Search failed. Please try again."};
const FallbackTexts addFailed{"添加失败，请重试", "添加失敗，請重試",
                              "Failed to add contact. Please try again."};
const FallbackTexts chatFailed{"打开聊天失败，请重试", "打開聊天失敗，請重試",
                               "Failed to open chat. Please try again."};

QString pick(const FallbackTexts& texts)
{
    return pickText(texts.zhCN, texts.zhTW, texts.en);
}

// Matches the server's raw text, so it must see the message before it is localized. The English
// form ignores case and needs both words: "Already in Contacts" matches, "already sent" does not.
bool saysAlreadyContact(const QString& message)
{
    const auto lower = message.toLower();
    return message.contains("已经是联系人") || message.contains("已是联系人") ||
           (lower.contains("already") && lower.contains("contact"));
}

} // namespace

SearchResult SearchResult::fromJson(const Json& json)
{
    SearchResult result;
    result.id = json["id"].optString().value_or(QString());
    result.name = json["name"].optString().value_or(json["nickname"].optString().value_or(QString()));
    result.username = json["username"].optString().value_or(QString());
    const auto avatar = json["avatar"].optString().value_or(QString());
    // An empty avatar stays empty instead of becoming a media address, because open() and
    // runStartChat() test for emptiness before they add it to the chat's address.
    result.avatar = avatar.isEmpty() ? avatar : ApiConfig::getMediaUrl(avatar);
    result.bio = json["bio"].optString().value_or(QString());
    const auto type = json["type"].optString().value_or("user");
    // A missing type has already become "user" above; an unfamiliar one such as "bot" becomes
    // "channel", so it gets no add button and opens as a chat, not as a profile.
    result.type = type == "user" || type == "group" ? type : QStringLiteral("channel");
    result.memberCount = int(json["member_count"].optInteger().value_or(0));
    result.isMember = json["is_member"].optBoolean().value_or(false);
    result.nicknameColor = json["nickname_color"].optString().value_or(QString());
    result.emojiAvatar = json["emoji_avatar"].optString().value_or(QString());
    result.premiumType = json["premium_type"].optString().value_or(QString());
    return result;
}

QString searchKeyword(const QString& text)
{
    auto keyword = text.trimmed();
    // " @bob " gives "bob", and "@@bob" gives "@bob". A lone "@" gives an empty keyword, which
    // search() treats like blank text.
    if (keyword.startsWith('@'))
        keyword.remove(0, 1);
    return keyword;
}

void NewContactPageState::start()
{
    // A contact added or removed elsewhere changes which rows may offer the add button, so the
    // rows are derived again.
    connect(&book_, &ContactListNotifier::changed, this, &NewContactPageState::publish);
}

QString NewContactPageState::noResultsText() const
{
    return pickText("没有匹配的结果", "沒有符合的結果", "No matching results");
}

QString NewContactPageState::hint() const
{
    return localized("public_id_search_hint").replace("{id}", localized("public_id_label"));
}

void NewContactPageState::edit(const QString& text)
{
    text_ = text;
    // Disowns a request still under way at once, not only when the next search starts; otherwise
    // its answer could fill the list during the quiet time.
    ++searchSeq_;
    hits_.clear();
    error_.clear();
    // The busy state shows from the first keystroke. For a lone "@" it lasts until search() finds
    // the keyword empty and resets it.
    loading_ = !text.trimmed().isEmpty();
    publish();
    // A wait searches only if its text is still the current one when it ends.
    quiet_.once(500ms, [this, text] {
        if (text_ == text)
            search(text);
    });
}

Task<> NewContactPageState::search(QString text)
{
    // The counter is kept in a local across the await. If this search is number 4 and an edit
    // makes the counter 5, the answer to 4 is dropped below, and loading_ is left to whoever
    // raised the counter.
    const auto seq = ++searchSeq_;
    const auto keyword = searchKeyword(text);
    if (keyword.isEmpty()) {
        hits_.clear();
        error_.clear();
        loading_ = false;
        publish();
        co_return;
    }
    loading_ = true;
    error_.clear();
    publish();
    const auto response = co_await api_.get(
        ApiPath("user/search-all").with("keyword", keyword).with("type", "all"), {.fresh = true});
    if (seq != searchSeq_)
        co_return;
    loading_ = false;
    if (!response.isSuccess() || response.data.isNull()) {
        error_ = localizeServerMessage(response.message, searchFailed);
    } else {
        try {
            // An answer without a list means no hits, not an error. One hit with a value of the
            // wrong type throws and discards the whole answer.
            const auto list = response.data["list"];
            hits_ = list.isNull() ? QList<SearchResult>() : list.list(&SearchResult::fromJson);
        } catch (const JsonError&) {
            error_ = pick(searchFailed);
            // submit() does not clear the earlier hits as edit() does, so they could still be here
            // when parsing fails.
            hits_.clear();
        }
    }
    publish();
}

void NewContactPageState::publish()
{
    // Both forms of a contact's identity go into the set, so a hit counts as a known contact
    // whichever of them its id equals.
    QSet<QString> contactKeys;
    for (const auto& contact : book_.contacts()) {
        contactKeys.insert(contact.id);
        contactKeys.insert(contact.stableKey());
    }
    QList<SearchResult> rows;
    for (int index = 0; index < hits_.size(); ++index) {
        auto row = hits_[index];
        // The index comes first, as in "0:user:42", so keys stay distinct even if the server lists
        // the same hit twice.
        row.key = QString::number(index) + ':' + row.type + ':' + row.id;
        row.canAdd = row.isUser() && !contactKeys.contains(row.id) && !addingIds_.contains(row.id);
        rows.append(row);
    }
    results_.assign(rows);
    emit changed();
}

// Returns a copy, so callers can go on using it after an await, when a newer search may have
// replaced hits_. Empty if the id is no longer among the hits.
std::optional<SearchResult> NewContactPageState::hit(const QString& id) const
{
    const auto found = std::ranges::find(hits_, id, &SearchResult::id);
    return found == hits_.end() ? std::nullopt : std::optional(*found);
}

void NewContactPageState::open(const QString& id)
{
    const auto result = hit(id);
    if (!result)
        return;
    qDebug().noquote() << "[NewContact] Opening result:" << result->name << ", type:" << result->type;
    if (!result->isUser()) {
        QList<std::pair<QString, QString>> query{{"name", result->name},
                                                 {"type", result->type == "group" ? "group" : "channel"}};
        if (!result->avatar.isEmpty())
            query.append({"avatar", result->avatar});
        router().push(makeAddress({"chat", result->id}, query));
    } else {
        openPersonProfile(result->id, result->name, result->avatar, embedded());
    }
}

// Sends a friend request after asking for its introduction. addingIds_ holds the id while the
// request runs, which withdraws the row's add button and makes a repeated call return early.
Task<> NewContactPageState::runAdd(QString id)
{
    const auto result = hit(id);
    if (!result || addingIds_.contains(id))
        co_return;
    const auto introduction = co_await friendVerification();
    if (!introduction)
        co_return;
    // Marked only after the prompt, so a dismissed prompt leaves nothing to undo.
    addingIds_.insert(id);
    publish();
    const auto response =
        co_await api_.post(ApiPath("contact/add"), QJsonObject{{"user_id", id}, {"message", *introduction}});
    if (response.isSuccess()) {
        friendRequestsProvider().refresh();
        AppSnackBar::success(localized("friend_request_sent"));
    } else if (saysAlreadyContact(response.message)) {
        // The server knows a contact that the local book may lack, so the book is reloaded first
        // and the outcome is reported as a success.
        co_await book_.refresh();
        AppSnackBar::success(result->name +
                             pickText(" 已在联系人中", " 已在聯絡人中", " is already in your contacts"));
    } else {
        AppSnackBar::error(localizeServerMessage(response.message, addFailed));
    }
    // No branch returns after the id was inserted, so success and failure both release it here.
    addingIds_.remove(id);
    publish();
}

// Asks the server for a chat with this user and opens it under the id in the answer.
Task<> NewContactPageState::runStartChat(QString id)
{
    const auto result = hit(id);
    if (!result)
        co_return;
    const auto response =
        co_await api_.post(ApiPath("chat/create"), QJsonObject{{"type", 1}, {"member_ids", QJsonArray{id}}});
    // Empty both for a failed request and for a success without a "uuid"; the error below tells
    // the two apart, since only the former has a server message worth showing.
    const auto chatId =
        response.isSuccess() ? response.data["uuid"].optString().value_or(QString()) : QString();
    if (chatId.isEmpty()) {
        AppSnackBar::error(response.isSuccess() ? pick(chatFailed)
                                                : localizeServerMessage(response.message, chatFailed));
        co_return;
    }
    // Not awaited: the chat opens without waiting for the list to reload.
    chatListProvider().loader().loadFromServer(true);
    QList<std::pair<QString, QString>> query{{"name", result->name}, {"type", "private"}};
    if (!result->avatar.isEmpty())
        query.append({"avatar", result->avatar});
    router().push(makeAddress({"chat", chatId}, query));
}

void NewContactPageState::cancel()
{
    // Embedded, the page is the content of the shell's panel, so it goes away by emptying the
    // panel selection rather than by closing a page.
    if (embedded())
        selection_.setPanel({});
    else
        close();
}

} // namespace jorvex
