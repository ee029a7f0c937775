/*
 * Turns a system message's content into one display line, whichever shape it has.
 * resolveSystemLine trims the text, tries it as JSON through structuredText, then as a server
 * sentence, and finally returns it unchanged. Both paths end in the same systemPhrases, so an
 * event reads alike in either shape. The other public functions wrap this path for callers that
 * know only the user's id or that hold a preview.
 */
#include "domain/chat/models/SystemMessageText.h"

#include "core/i18n/AppLanguage.h"
#include "core/utils/Json.h"
#include "domain/chat/models/ServerSentences.h"
#include "domain/chat/models/SystemPhrases.h"

namespace jorvex {
namespace {

using namespace systemPhrases;

constexpr qsizetype maxTitleUnits = 18;

bool looksLikeJsonObject(const QString& text)
{
    return text.startsWith('{') && text.endsWith('}');
}

QString nameIn(const Json& field)
{
    return field.text(pickText("对方", "對方", "Other party"));
}

bool isUser(const Json& field, const QString& userId)
{
    // An empty reader id matches nobody; otherwise a message without the id field could be taken
    // for the reader's own.
    return !userId.isEmpty() && field.text() == userId;
}

QString remarkOf(const SystemLineReader& reader, const QString& userId)
{
    // The callback may be unset, and calling an empty std::function would throw.
    return reader.remarkOf && !userId.isEmpty() ? reader.remarkOf(userId).trimmed() : QString();
}

/// The name of the one whose id and name the message holds: the reader's remark, else the server's name.
QString personIn(const Json& message, const char* id, const char* name, const SystemLineReader& reader)
{
    const auto remark = remarkOf(reader, message[id].text());
    return remark.isEmpty() ? nameIn(message[name]) : remark;
}

QString shortTitle(const QString& title)
{
    if (title.size() <= maxTitleUnits)
        return title;
    // Lengths are in UTF-16 units, so a cut after unit 18 could halve an emoji. If units 17 and
    // 18, counted from 0, form a pair, the cut moves back and 17 units plus the dots remain. Index
    // 18 exists because shorter titles have already returned.
    const bool splitsPair = title.at(maxTitleUnits).isLowSurrogate();
    return title.first(maxTitleUnits - (splitsPair ? 1 : 0)) + "...";
}

QString contactAddedText(const Json& message, const QString& currentUserId)
{
    // A welcome text written by the server wins over the composed sentence and is shown as it
    // stands, in whatever language it has.
    if (const auto welcome = message["welcome"].tryString().value_or(QString()).trimmed(); !welcome.isEmpty())
        return welcome;
    const auto adder = nameIn(message["adder_name"]);
    const auto target = nameIn(message["target_name"]);
    if (isUser(message["adder_id"], currentUserId)) {
        // English needs a wording of its own here, "your contacts", which the shared phrase cannot
        // give; both Chinese forms only put 您 in the adder's place.
        return pickText(contactAdded("您", target), contactAdded("您", target),
                        "You just added " + target + " to your contacts. You can start chatting now.");
    }
    return contactAdded(adder,
                        isUser(message["target_id"], currentUserId) ? pickText("您", "您", "you") : target);
}

std::optional<QString> meetingText(const QString& type, const Json& message, const QString& currentUserId)
{
    // Anything but "voice", a missing type included, is labelled as a video meeting.
    const auto label = meetingLabel(message["meeting_type"].text() == u"voice");
    // Shortened once here, so each kind of meeting line below is held to the same title length.
    const auto title = shortTitle(message["title"].text().trimmed());
    if (type == u"meeting_started") {
        const bool isHost = isUser(message["host_user_id"], currentUserId);
        const auto host = isHost ? pickText("您", "您", "You") : nameIn(message["host_name"]);
        return withTitle(meetingStarted(host, label), title);
    }
    if (type == u"meeting_invite")
        return withTitle(meetingInvite(nameIn(message["inviter_name"]), label), title);
    if (type == u"meeting_ended")
        return meetingEnded(label, message["end_reason"].text().trimmed(), title);
    if (type == u"meeting_title_updated")
        return withTitle(meetingRenamed(nameIn(message["operator_name"])), title);
    return std::nullopt;
}

std::optional<QString> structuredText(const Json& message, const SystemLineReader& reader)
{
    // A type that is missing or not a string becomes empty, matches no branch and ends as nullopt
    // from meetingText.
    const auto type = message["type"].tryString().value_or(QString());
    if (type == u"red_packet_claimed") {
        // Claims and accepted transfers look up the reader's remark; contact and meeting lines
        // below use the names in the message.
        return isUser(message["claimer_id"], reader.userId)
                   ? ownRedPacketClaim()
                   : redPacketClaimed(personIn(message, "claimer_id", "claimer_name", reader));
    }
    if (type == u"transfer_accepted") {
        return isUser(message["receiver_id"], reader.userId)
                   ? ownTransferReceipt()
                   : transferReceived(personIn(message, "receiver_id", "receiver_name", reader));
    }
    if (type == u"contact_added_system_message")
        return contactAddedText(message, reader.userId);
    return meetingText(type, message, reader.userId);
}

} // namespace

QString resolveSystemLine(const QString& content, const SystemLineReader& reader)
{
    const auto text = content.trimmed();
    if (text.isEmpty())
        return emptyMessage();
    // JSON of an unknown type does not stop here: it goes on to the sentence rules and, if none
    // matches, comes back as raw text. searchableMessageText checks for that.
    if (const auto message = Json::tryParse(text.toUtf8())) {
        if (const auto line = structuredText(*message, reader))
            return *line;
    }
    // Two empty ids must not count as the same person, hence the test on the sender first.
    const SentenceSubject subject{.isReader = !reader.senderId.isEmpty() && reader.senderId == reader.userId,
                                  .remark = remarkOf(reader, reader.senderId)};
    return translateServerSentence(text, subject).value_or(text);
}

QString resolveSystemMessageText(const QString& content, const QString& currentUserId)
{
    // Without a sender or remarks, a JSON claim by this user still reads "You", as it carries the
    // claimer's id, while a finished sentence stays in the third person.
    return resolveSystemLine(content, {.userId = currentUserId});
}

QString resolveServerPreviewText(const QString& text, const QString& currentUserId)
{
    // A blank preview stays empty here, whereas resolveSystemLine would put the placeholder line
    // in its place.
    return text.trimmed().isEmpty() ? QString() : resolveSystemMessageText(text, currentUserId);
}

bool looksLikeServerSystemPreviewText(const QString& text)
{
    const auto trimmed = text.trimmed();
    // Only the outer braces are looked at, so "{hello}" counts as well. A sentence counts if a
    // translation exists; its text is dropped.
    return looksLikeJsonObject(trimmed) || translateServerSentence(trimmed);
}

} // namespace jorvex
