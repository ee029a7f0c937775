/*
 * Keeps the picker's rows in step with the text left of the cursor and remembers who was
 * mentioned. Edits and cursor moves reach followCursor, which renews the rows only when the query
 * changes. insertMention and mentionUser both end in put, which writes the tag and records its
 * member; take hands the ids out for a send, and giveBack restores them. In a private chat nothing
 * is connected, so no query is followed.
 */
#include "features/chat/composer/mentions/Mentions.h"

#include "features/chat/composer/text/ComposerText.h"
#include "features/chat/context/ConversationContext.h"

namespace jorvex {

Mentions::Mentions(ConversationContext& context, ComposerText& text) : context_(context), text_(text)
{
    if (context.isPrivate())
        return;
    connect(&text, &ComposerText::edited, this, &Mentions::followCursor);
    connect(&text, &ComposerText::cursorMoved, this, &Mentions::followCursor);
    connect(context.requests(), &ConversationRequests::panelsDismissed, this, &Mentions::dismiss);
}

void Mentions::moveHighlight(int step)
{
    const int count = candidates_.count();
    if (count == 0)
        return;
    // With 3 rows and no highlight, a step of 1 goes to row 0 and a step of -1 to row 2. From row
    // 0 a step of -1 gives (0 - 1 + 3) % 3 = 2; without adding count the remainder would be
    // negative.
    highlighted_ = highlighted_ < 0 ? (step > 0 ? 0 : count - 1) : (highlighted_ + step + count) % count;
    emit highlightedChanged();
}

void Mentions::insertMention(int row)
{
    if (!query_ || row < 0 || row >= candidates_.count())
        return;
    // Copied first, because the edit made by put can run followCursor and refill candidates_.
    const auto member = candidates_.at(row);
    put(query_->start, member.userId, member.name);
}

void Mentions::mentionUser(const QString& userId, const QString& name)
{
    put(text_.cursor(), userId, mentionName(name));
}

QStringList Mentions::take()
{
    QStringList userIds;
    // Each call replaces taken_, so giveBack can restore only the members of the latest take.
    taken_ = std::exchange(picked_, {});
    for (const auto& [userId, tag] : std::as_const(taken_)) {
        if (text_.value().contains(tag) && !userIds.contains(userId))
            userIds.append(userId);
    }
    return userIds;
}

void Mentions::giveBack(const QStringList& userIds)
{
    for (const auto& member : std::exchange(taken_, {})) {
        if (userIds.contains(member.userId))
            picked_.append(member);
    }
}

void Mentions::followCursor()
{
    // While an input method composes, the cursor it reports lies inside text that is not there yet.
    if (text_.isComposing())
        return;
    const auto query = detectMentionQuery(text_.value(), text_.cursor());
    if (std::exchange(query_, query) == query)
        return;
    // Members may load or change while a query is open, and the rows then follow. The unique
    // connection keeps later queries from adding a second call per change.
    if (query_)
        connect(&context_.members(), &FetchedBase::changed, this, &Mentions::offerMembers,
                Qt::UniqueConnection);
    offerMembers();
}

void Mentions::offerMembers()
{
    show(query_ ? mentionCandidates(context_.members().value(), query_->text, context_.userId())
                : QList<MentionCandidate>());
}

void Mentions::show(const QList<MentionCandidate>& candidates)
{
    candidates_.assign(candidates);
    if (std::exchange(highlighted_, -1) >= 0)
        emit highlightedChanged();
}

void Mentions::put(int start, const QString& userId, const QString& name)
{
    const QString tag = '@' + name;
    text_.replace(start, text_.cursor(), tag + ' ');
    // The tag is stored without the space that follows it, so deleting that space does not lose
    // the mention.
    if (!context_.isPrivate())
        picked_.append({userId, tag});
    text_.focus();
}

} // namespace jorvex
