/*
 * Lists the contacts that can be mentioned and works out where the chosen name lands in a text.
 * The list is rebuilt through momentMentions() at the start, on a change in the contact book and
 * on a search, with the last query kept in between.
 */
#include "features/moments/MomentMentionPickerState.h"

#include "core/utils/PublicIdentity.h"
#include "domain/contacts/book/ContactListNotifier.h"

namespace jorvex {

QList<MomentMention> momentMentions(const QList<ContactItem>& contacts, const QString& query)
{
    const auto wanted = query.trimmed().toLower();
    QList<MomentMention> candidates;
    for (const auto& contact : contacts) {
        auto name = publicIdentityValue(contact.nickname);
        if (name.isEmpty())
            name = publicIdentityValue(contact.username);
        if (name.isEmpty())
            continue;
        if (!wanted.isEmpty() && !contact.matchesQuery(wanted) && !name.toLower().contains(wanted))
            continue;
        candidates.append({contact.stableKey(), name, contact.remark.trimmed(), contact.avatar});
    }
    return candidates;
}

std::pair<QString, int> insertMention(const QString& text, int start, int end, const QString& name)
{
    if (start < 0 || end < 0)
        start = end = int(text.size());
    start = std::clamp(start, 0, int(text.size()));
    end = std::clamp(end, start, int(text.size()));
    // For "hi @" with the caret at 4, start steps back to 3: the "@" is replaced, the text becomes
    // "hi @Ann " and the caret goes to 8.
    if (start > 0 && text.at(start - 1) == '@')
        --start;
    const auto mention = '@' + name + ' ';
    return {text.left(start) + mention + text.mid(end), start + int(mention.size())};
}

MomentMentionPickerState::MomentMentionPickerState(QObject* parent) : PageState(parent) {}

void MomentMentionPickerState::start()
{
    connect(&contactListProvider(), &ContactListNotifier::changed, this, &MomentMentionPickerState::refresh);
    // Shows the contacts already known while the server is still being asked.
    refresh();
    load();
}

Task<> MomentMentionPickerState::load()
{
    co_await contactListProvider().loadFromServer();
    // Cleared whatever the load brought, so that the sheet does not stay in its loading state.
    loading_ = false;
    emit changed();
}

void MomentMentionPickerState::search(const QString& query)
{
    query_ = query.trimmed();
    refresh();
}

void MomentMentionPickerState::refresh()
{
    candidates_.assign(momentMentions(contactListProvider().contacts(), query_));
}

} // namespace jorvex
