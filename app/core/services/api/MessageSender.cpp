/*
 * Builds a new message or an edit in a readable and an encrypted form, and posts the one that the
 * server's encryption mode calls for. send and edit fill a Request and hand it to submit, which
 * asks for the settings, lets buildBody choose and encrypt, and posts the result. An answer that
 * signals a changed mode sends the same Request round once more. Failures met before the post come
 * back as the same kind of response as the server's own, so a caller has one result to read.
 */
#include "core/services/api/MessageSender.h"

#include "core/i18n/AppLanguage.h"
#include "core/network/ApiClient.h"
#include "core/network/Envelope.h"
#include "core/services/api/Chat.h"
#include "core/services/api/WireFields.h"
#include "core/services/e2ee/E2EEService.h"
#include "core/services/media/PrivateMedia.h"
#include "core/services/session/SystemSettingsService.h"

namespace jorvex {

using namespace wire;

namespace {

/// The order in which a body's members go out: its head, then the plain or the encrypted form.
const QStringList headOrder{"chat_id", "broadcast_recipient", "type",
                            "msg_id",  "burn_after_read",     "burn_after_seconds"};
const QStringList plainOrder{"content", "reply_to", "mentions"};

// Filled for every Request, even if it goes out readable in the end, because the mode is only
// learned later in submit.
SealedBody secretOf(const MessageContent& content, const std::optional<ReplyInfo>& replyTo,
                    const QStringList& mentions)
{
    return {content.toJson(), replyTo ? std::optional(replyTo->toJson()) : std::nullopt, mentions};
}

QJsonObject headOf(const OutgoingMessage& message)
{
    QJsonObject head{{"chat_id", message.chatId}, {"type", static_cast<int>(message.type)}};
    putIfSet(head, "broadcast_recipient", message.broadcastRecipient);
    putUnlessEmpty(head, "msg_id", message.msgId);
    // The seconds depend on the flag: with burnAfterRead false, a burnAfterSeconds of 30 is not
    // sent at all, and with it true, 0 seconds sends the flag alone.
    if (message.burnAfterRead) {
        head.insert("burn_after_read", true);
        if (message.burnAfterSeconds > 0)
            head.insert("burn_after_seconds", message.burnAfterSeconds);
    }
    return head;
}

} // namespace

MessageSender::MessageSender(ApiClient& api, E2EEService& e2ee, SystemSettingsService& settings)
    : api_(api), e2ee_(e2ee), settings_(settings)
{
}

Task<ApiResponse<>> MessageSender::send(const OutgoingMessage& message)
{
    Request request{
        .operation = CryptoOperation::send,
        .path = "message/send",
        .chatId = message.chatId,
        .type = message.type,
        .head = headOf(message),
        .plainFields = {{"content", message.content.toJson()}},
        .secret = secretOf(message.content, message.replyTo, message.mentions.value_or(QStringList())),
    };
    putIfSet(request.plainFields, "reply_to", message.replyTo);
    // A list that is set but empty still goes out as an empty array, while an unset one leaves the
    // field out. The secret above holds an empty list in both cases.
    putIfSet(request.plainFields, "mentions", message.mentions);
    // The server grants the chat's members access to these uploads, and cannot find them in a payload.
    if (const auto uploads = PrivateMedia::references(request.secret.content); !uploads.isEmpty())
        request.encryptedFields.insert("media_refs", QJsonArray::fromStringList(uploads));
    // send is no coroutine, and submit takes the Request by value, so the caller's message need
    // not outlive this call.
    return submit(request);
}

Task<ApiResponse<>> MessageSender::edit(const MessageEdit& edit)
{
    // The readable form carries the new text as a bare string, the encrypted one wraps it in a
    // MessageContent together with the reply and the mentions.
    return submit({
        .operation = CryptoOperation::edit,
        .path = "message/edit",
        .chatId = edit.chatId,
        .type = WireType::text,
        .head = {{"chat_id", edit.chatId}, {"msg_id", edit.msgId}},
        .plainFields = {{"content", edit.text}},
        .secret = secretOf({.text = edit.text}, edit.replyTo, edit.mentions),
    });
}

Task<ApiResponse<>> MessageSender::submit(Request request, bool allowModeRetry)
{
    // Taken before the first suspension, so that a change of account during any of the waits below
    // shows up as a different revision.
    const auto session = api_.identityRevision();
    const auto mode = (co_await settings_.getSettings(true)).messageCryptoMode;
    // The defaults say plain, which is no ground for sending a message readable.
    if (!settings_.isKnown())
        co_return failureOf(HttpFailure::unknown);

    // buildBody works on its own copy, since a retry needs the Request whole.
    const auto body = co_await buildBody(request, mode);
    // What one account wrote never leaves under the token of the next.
    if (api_.identityRevision() != session)
        co_return failureOf(HttpFailure::cancelled);
    // Has to come before the std::get below, which throws when the variant holds a failure.
    if (const auto* failure = std::get_if<ApiFailure>(&body))
        co_return *failure;

    auto response = co_await api_.post(request.path, std::get<OrderedJson>(body));
    // The nested call passes false, so there are at most two posts. The test reads the server's
    // own message and therefore stands before the localizing below. The revision is compared again
    // because the account may have changed during the post.
    if (!response.isSuccess() && allowModeRetry && api_.identityRevision() == session &&
        signalsCryptoModeChange(response.message, request.operation))
        co_return co_await submit(request, false);

    // Only an edit in plain mode keeps the server's wording.
    if (request.operation == CryptoOperation::send || mode != MessageCryptoMode::plain)
        response.message = localizeCryptoServerMessage(response.message, request.operation);
    // Overwrites the server's code, so that callers can tell from the code alone whether another
    // try makes sense.
    if (isWorthRetrying(response))
        response.code = clientFailureCode;
    co_return response;
}

// The order of the cases matters. Strict first refuses a type that cannot be encrypted; then plain
// mode, or such a type in compatible mode, goes out readable; whatever is left gets encrypted.
// Only that last way passes checkLinkRule.
Task<MessageSender::BodyOrFailure> MessageSender::buildBody(Request request, MessageCryptoMode mode)
{
    const auto head = OrderedJson::of(request.head, headOrder);
    const auto plainBody = OrderedJson(head).append(OrderedJson::of(request.plainFields, plainOrder));
    const bool strict = mode == MessageCryptoMode::strict;
    if (strict && !isEncryptable(request.type))
        co_return ApiFailure{cryptoRefusalCode, unsupportedInStrictModeText()};
    if (mode == MessageCryptoMode::plain || !isEncryptable(request.type))
        co_return plainBody;

    // Stands outside the try, so a refusal also ends the message in compatible mode instead of
    // falling back to plainBody.
    if (const auto refusal =
            co_await checkLinkRule(request.chatId, request.secret.content.value("text").toString()))
        co_return *refusal;
    try {
        const auto payload = co_await e2ee_.encryptMessage(request.chatId, request.secret);
        co_return OrderedJson(head)
            .add("e2ee", payload.toJson())
            .append(OrderedJson::of(request.encryptedFields, {"media_refs"}));
    } catch (const KeyServiceUnavailable& error) {
        // Handled apart from other errors: it ends the attempt in compatible mode too, with the
        // code for another try, and does not lead to the readable form.
        co_return ApiFailure{clientFailureCode, error.what()};
    } catch (const std::exception& error) {
        if (strict)
            co_return ApiFailure{cryptoRefusalCode,
                                 strictCryptoFailureMessage(error.what(), request.operation)};
        co_return plainBody;
    }
}

/// The server cannot see a link in an encrypted text, so the client upholds the group's ban itself.
Task<std::optional<ApiFailure>> MessageSender::checkLinkRule(QString chatId, QString text)
{
    // Spares a text without links the extra request for the chat.
    if (!Chat::containsLink(text))
        co_return std::nullopt;

    const auto response = co_await api_.get(ApiPath("chat") / chatId, {.fresh = true});
    const auto chat = response.read(&Chat::fromJson, "a chat");
    // A chat that cannot be loaded or read counts as a failure, not as permission, so the message
    // does not go out.
    if (!chat.isSuccess() || !chat.data)
        co_return ApiFailure{isWorthRetrying(response) ? clientFailureCode : cryptoRefusalCode,
                             pickText("未能确认链接发送权限，请重试", "未能確認連結傳送權限，請重試",
                                      "Unable to verify link permissions. Please try again.")};
    if (const auto reason = chat.data->outgoingRestriction(text))
        co_return ApiFailure{cryptoRefusalCode, *reason};
    co_return std::nullopt;
}

} // namespace jorvex
