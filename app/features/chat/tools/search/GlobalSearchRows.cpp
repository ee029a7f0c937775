/*
 * Builds global search's results in two stages. matchChatsAndContacts() filters the inbox and the
 * contact book; globalSearchRows() lays those matches and the history hits out as one flat list,
 * with a title before each group that has something. Neither keeps state, so the second can run
 * again alone when just the hits have changed. A row's key starts with its kind, which keeps equal
 * ids of different kinds apart and lets SearchPageState::open() cut the id out again.
 */
#include "features/chat/tools/search/GlobalSearchRows.h"

#include "core/i18n/AppLocalizations.h"
#include "domain/chat/search/SearchMatching.h"

namespace jorvex {
namespace {

bool contactMatches(const ContactItem& contact, const QString& query)
{
    // Lowered for the username and bio; nameMatches() gets the query as it was typed.
    const auto lowered = query.toLower();
    return nameMatches(contact.name, query) || contact.username.toLower().contains(lowered) ||
           contact.bio.toLower().contains(lowered);
}

GlobalSearchRow section(const QString& key)
{
    return {.kind = "section", .key = "section:" + key, .title = localized(key)};
}

QString hitTime(const QDateTime& sent, const QDateTime& now)
{
    // Both times are made local before their dates are compared. A message sent at 23:30 UTC on 4
    // March is, at UTC+8, one of 5 March: it shows "07:30" on that day and "3/5" later.
    const auto local = sent.toLocalTime();
    if (local.date() == now.toLocalTime().date())
        return local.toString(QStringLiteral("HH:mm"));
    return QStringLiteral("%1/%2").arg(local.date().month()).arg(local.date().day());
}

/// The text before a match, shortened from its start so that the match stays in sight on the row.
QString leadUp(const QString& text)
{
    constexpr qsizetype kept = 24;
    // The slack of 8 avoids a cut that would save just a few characters: 32 stay whole, while 40
    // become "…" and the last 24.
    if (text.size() <= kept + 8)
        return text;
    auto from = text.size() - kept;
    // A low surrogate here is the second half of a character whose first half is cut off, so it
    // goes too, leaving 23 code units.
    if (text.at(from).isLowSurrogate())
        ++from;
    return QStringLiteral("…") + text.mid(from);
}

} // namespace

GlobalSearchMatches matchChatsAndContacts(const QString& query, const QList<ChatRef>& inbox,
                                          const std::optional<ContactItem>& self,
                                          const QList<ContactItem>& contacts)
{
    GlobalSearchMatches matches;
    for (const auto& chat : inbox) {
        if (matches.chats.size() == GlobalSearchMatches::shownPerSection)
            break;
        // Without a self contact there is no self row, so the self chat then stays among the
        // conversations.
        if ((self && chat->isSelf) || !nameMatches(chat->name, query))
            continue;
        matches.chats.append(chat);
    }
    if (self && self->matchesQuery(query))
        matches.self = self;
    for (const auto& contact : contacts) {
        if (!contactMatches(contact, query))
            continue;
        // Set before the self entry is skipped and before the limit is tested, so a match on the
        // user's own bio still counts for isEmpty().
        matches.anyContact = true;
        if (self && contact.stableKey() == self->stableKey())
            continue;
        if (matches.contacts.size() < GlobalSearchMatches::shownPerSection)
            matches.contacts.append(contact);
    }
    // The self row stands under the contacts title, so it has to bring that title in by itself.
    matches.anyContact = matches.anyContact || matches.self;
    return matches;
}

QList<GlobalSearchRow> globalSearchRows(const QString& query, const GlobalSearchMatches& matches,
                                        const QList<HistoryHit>& hits, const QDateTime& now)
{
    QList<GlobalSearchRow> rows;
    if (!matches.chats.isEmpty())
        rows.append(section("tab_chat"));
    for (const auto& chat : matches.chats) {
        rows.append({.kind = "chat",
                     .key = "chat:" + chat->id,
                     .title = chat->name,
                     .detail = chat->lastMessage,
                     .avatar = chat->avatar,
                     .colorSeed = chat->colorSeed(),
                     .premiumType = chat->premiumType,
                     .nicknameColor = chat->nicknameColor,
                     .emojiStatus = chat->emojiAvatar});
    }
    if (matches.anyContact)
        rows.append(section("tab_contacts"));
    if (matches.self) {
        rows.append({.kind = "self",
                     .key = "self",
                     .title = matches.self->name,
                     .avatar = matches.self->avatar,
                     .colorSeed = matches.self->uuid});
    }
    for (const auto& contact : matches.contacts) {
        rows.append({.kind = "contact",
                     .key = "contact:" + contact.stableKey(),
                     .title = contact.name,
                     .detail = contact.username.isEmpty() ? QString() : '@' + contact.username,
                     .avatar = contact.avatar,
                     .colorSeed = contact.id,
                     .premiumType = contact.premiumType,
                     .nicknameColor = contact.nicknameColor,
                     .emojiStatus = contact.emojiAvatar});
    }
    if (!hits.isEmpty())
        rows.append(section("chat_history"));
    for (const auto& hit : hits) {
        GlobalSearchRow row{.kind = "message",
                            .key = "message:" + hit.chat.id + '/' + hit.messageId,
                            .title = hit.chat.name,
                            .avatar = hit.chat.avatar,
                            .colorSeed = hit.chat.colorSeed(),
                            .time = hitTime(hit.sent, now),
                            .sender = hit.sender,
                            .before = hit.text};
        // The span is a start and a length: "at" in "see you at noon" is 8 and 2, which gives "see
        // you ", "at" and " noon". Without a span the whole text stays in `before`.
        if (const auto span = matchSpan(hit.text, query)) {
            row.before = leadUp(hit.text.left(span->first));
            row.match = hit.text.mid(span->first, span->second);
            row.after = hit.text.mid(span->first + span->second);
        }
        rows.append(row);
    }
    return rows;
}

} // namespace jorvex
