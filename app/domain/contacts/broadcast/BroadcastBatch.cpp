#include "domain/contacts/broadcast/BroadcastBatch.h"

#include "core/async/Await.h"
#include "core/network/ApiConfig.h"
#include "core/secrets/SecretStore.h"
#include "core/services/api/MessageService.h"
#include "core/services/media/upload/ChatPhoto.h"
#include "core/services/media/upload/ChatVideoUpload.h"
#include "core/services/session/AuthService.h"
#include "core/services/session/SystemSettingsService.h"
#include "core/utils/GifHeader.h"
#include "core/utils/Text.h"
#include "domain/chat/list/ChatListNotifier.h"
#include "domain/chat/messages/MessageListNotifier.h"
#include "domain/contacts/book/ContactListNotifier.h"

#include <QFileInfo>
#include <QJsonDocument>

namespace jorvex {
namespace {

using namespace std::chrono_literals;

constexpr std::array resultNames{"sent", "queued", "failed", "unknown", "pending"};

QJsonObject textMap(const QHash<QString, QString>& map)
{
    QJsonObject object;
    for (auto it = map.begin(); it != map.end(); ++it)
        object.insert(it.key(), it.value());
    return object;
}

QHash<QString, QString> readTextMap(const QJsonValue& value, bool required)
{
    if (value.isUndefined() && !required)
        return {};
    if (!value.isObject())
        throw std::runtime_error("a broadcast map is missing");
    QHash<QString, QString> map;
    const auto object = value.toObject();
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (!it.value().isString())
            throw std::runtime_error("a broadcast map holds a value that is no text");
        map.insert(it.key(), it.value().toString());
    }
    return map;
}

} // namespace

QString broadcastResultName(BroadcastResult result)
{
    return resultNames[size_t(result)];
}

std::optional<BroadcastResult> broadcastResultFromName(const QString& name)
{
    for (size_t index = 0; index < resultNames.size(); ++index) {
        if (name == resultNames[index])
            return BroadcastResult(index);
    }
    return std::nullopt;
}

BroadcastBatch::BroadcastBatch(BroadcastAttachment attachment, QString accountUuid)
    : attachment_(std::move(attachment)), accountUuid_(std::move(accountUuid))
{
}

std::optional<BroadcastResult> BroadcastBatch::result(const QString& key) const
{
    const auto found = results_.find(key);
    return found == results_.end() ? std::nullopt : std::optional(*found);
}

void BroadcastBatch::setResult(const QString& key, BroadcastResult result)
{
    if (!results_.contains(key))
        order_.append(key);
    results_.insert(key, result);
}

bool BroadcastBatch::holds(BroadcastResult result) const
{
    return std::ranges::any_of(results_, [result](BroadcastResult held) { return held == result; });
}

QJsonObject BroadcastBatch::toJson() const
{
    QJsonObject json{{"name", attachment_.name()}, {"video", attachment_.video}};
    if (attachment_.countdown)
        json.insert("countdown", true);
    if (media_) {
        json.insert("media", media_->toJson());
    } else {
        json.insert("path", attachment_.path);
        json.insert("size", size_ ? QJsonValue(double(*size_)) : QJsonValue());
        json.insert("modified", modified_ ? QJsonValue(double(*modified_)) : QJsonValue());
    }
    json.insert("ids", textMap(ids_));
    json.insert("rooms", textMap(rooms_));
    QJsonObject results;
    for (const auto& key : order_)
        results.insert(key, broadcastResultName(results_.value(key)));
    json.insert("results", results);
    return json;
}

std::unique_ptr<BroadcastBatch> BroadcastBatch::fromJson(const QJsonObject& json, const QString& accountUuid)
{
    if (!json.value("name").isString() || !json.value("video").isBool())
        throw std::runtime_error("a broadcast checkpoint lacks its attachment");
    const bool video = json.value("video").toBool();
    BroadcastAttachment attachment{.countdown = json.value("countdown").toBool() && !video,
                                   .path = json.value("path").toString(json.value("name").toString()),
                                   .video = video};
    auto made = std::make_unique<BroadcastBatch>(attachment, accountUuid);
    auto& batch = *made;
    if (json.contains("media")) {
        batch.media_ = MediaInfo::fromJson(Json(json.value("media")));
    } else {
        if (json.value("size").isDouble())
            batch.size_ = qint64(json.value("size").toDouble());
        if (json.value("modified").isDouble())
            batch.modified_ = qint64(json.value("modified").toDouble());
    }
    batch.ids_ = readTextMap(json.value("ids"), true);
    batch.rooms_ = readTextMap(json.value("rooms"), false);
    const auto results = readTextMap(json.value("results"), true);
    for (const auto& key : json.value("results").toObject().keys()) {
        const auto result = broadcastResultFromName(results.value(key));
        if (!result)
            throw std::runtime_error("a broadcast checkpoint holds an unknown result");
        batch.setResult(key, *result);
    }
    return made;
}

Task<std::unique_ptr<BroadcastBatch>> BroadcastBatch::restore(QString accountUuid)
{
    const auto text = co_await secretStoreProvider().read(storageKey(accountUuid));
    if (!text)
        co_return nullptr;
    QJsonParseError error;
    const auto document = QJsonDocument::fromJson(text->toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        throw std::runtime_error("the broadcast checkpoint does not parse");
    co_return fromJson(document.object(), accountUuid);
}

Task<> BroadcastBatch::checkpoint()
{
    if (!media_) {
        const QFileInfo file(attachment_.path);
        const auto modified = file.lastModified().toMSecsSinceEpoch() * 1000;
        if (!file.isFile() || (size_ && (file.size() != *size_ || modified != modified_)))
            throw std::runtime_error("Attachment changed. Select again.");
        size_ = file.size();
        modified_ = modified;
    }
    const auto text = QString::fromUtf8(QJsonDocument(toJson()).toJson(QJsonDocument::Compact));
    co_await secretStoreProvider().write(storageKey(accountUuid_), text);
}

Task<> BroadcastBatch::discard()
{
    co_await secretStoreProvider().remove(storageKey(accountUuid_));
}

void BroadcastBatch::resume()
{
    if (cancel_.isCancelled())
        cancel_ = CancelToken();
}

bool BroadcastBatch::isActive(const QString& key) const
{
    return !cancel_.isCancelled() && authServiceProvider().userId() == accountUuid_ &&
           contactListProvider().find(key);
}

Task<> BroadcastBatch::prepare(std::function<void(double)> onProgress)
{
    if (media_)
        co_return;
    const auto settings = co_await systemSettingsServiceProvider().getSettings();
    const auto limitMib = attachment_.video ? settings.maxVideoSize : settings.maxImageSize;
    const auto size = QFileInfo(attachment_.path).size();
    if (size < 1 || size > limitMib * 1024 * 1024)
        throw BroadcastSizeError(limitMib);
    if (cancel_.isCancelled())
        throw std::runtime_error("Cancelled");
    if (authServiceProvider().userId() != accountUuid_)
        throw std::runtime_error("Account changed");
    media_ = attachment_.video ? co_await uploadVideo(onProgress) : co_await uploadPhoto(onProgress);
}

Task<MediaInfo> BroadcastBatch::uploadVideo(std::function<void(double)> onProgress)
{
    const auto uploaded = co_await uploadChatVideo(&apiClientProvider(),
                                                   {.path = attachment_.path,
                                                    .uploadId = newUuid(),
                                                    .onCover = [](const QString&, std::optional<QSize>) {},
                                                    .onProgress = onProgress,
                                                    .cancel = cancel_});
    MediaInfo media{.url = uploaded.url,
                    .thumbnail = uploaded.thumbnail,
                    .size = uploaded.size,
                    .mimeType = uploaded.mimeType};
    if (uploaded.coverSize) {
        media.width = uploaded.coverSize->width();
        media.height = uploaded.coverSize->height();
    }
    co_return media;
}

/// Prepared as a chat photo is, with a preview beside the one upload.
Task<MediaInfo> BroadcastBatch::uploadPhoto(std::function<void(double)> onProgress)
{
    QFile file(attachment_.path);
    file.open(QIODevice::ReadOnly);
    const bool isGif = hasGifHeader(file.read(6));
    if (attachment_.countdown && !isGif)
        throw std::runtime_error("Invalid GIF");
    const auto photo = co_await prepareChatPhoto(attachment_.path, isGif);
    const auto extension = isGif ? QStringLiteral("gif") : QFileInfo(photo.path).suffix().toLower();
    const auto length = QFileInfo(photo.path).size();
    FormData form;
    form.addFile("file", photo.path, "image_" + newUuid() + '.' + extension,
                 isGif ? QStringLiteral("image/gif") : QString());
    if (cancel_.isCancelled() || authServiceProvider().userId() != accountUuid_)
        throw std::runtime_error("Account changed");

    auto& api = apiClientProvider();
    const CancelToken previewCancel;
    cancel_.onCancel(this, [previewCancel] { previewCancel.cancel(); });
    const auto stopPreview = qScopeGuard([previewCancel] { previewCancel.cancel(); });
    const auto target = photoPreviewTarget(length, false, extension, photo.size.value_or(QSize()));
    auto preview =
        target ? uploadPhotoPreview(&api, photo.path, length, *target, previewCancel) : readyTask(QString());
    const auto reply = co_await api.upload(
        "upload/image", form, {.cancel = cancel_, .onSendProgress = [onProgress](qint64 sent, qint64 total) {
                                   if (total > 0)
                                       onProgress(std::clamp(double(sent) / double(total), 0.0, 1.0));
                               }});
    const auto url = reply.isSuccess() ? reply.data["url"].text().trimmed() : QString();
    if (url.isEmpty())
        throw std::runtime_error("Image upload failed");
    const auto thumbnail = co_await withDeadline(300ms, std::move(preview));
    MediaInfo media{.url = ApiConfig::getMediaUrl(url),
                    .thumbnail = thumbnail.value_or(QString()),
                    .size = length,
                    .mimeType = extension == "jpg" ? QStringLiteral("image/jpeg") : "image/" + extension};
    if (photo.size) {
        media.width = photo.size->width();
        media.height = photo.size->height();
    }
    co_return media;
}

Task<std::optional<bool>> BroadcastBatch::check(QString key)
{
    if (!ids_.contains(key) || !rooms_.contains(key))
        co_return std::nullopt;
    const auto response = co_await apiClientProvider().post(
        ApiPath("message/send-status"),
        QJsonObject{{"chat_id", rooms_.value(key)}, {"msg_id", ids_.value(key)}});
    if (!response.isSuccess())
        co_return std::nullopt;
    const auto accepted = response.data["accepted"].tryBoolean();
    if (!accepted)
        co_return std::nullopt;
    if (*accepted) {
        setResult(key, BroadcastResult::sent);
        ids_.remove(key);
        co_await checkpoint();
    }
    co_return accepted;
}

Task<BroadcastResult> BroadcastBatch::send(ContactItem contact)
{
    const auto key = contact.stableKey();
    const auto previous = result(key);
    if (previous == BroadcastResult::sent)
        co_return BroadcastResult::sent;
    const auto fallback =
        previous == BroadcastResult::unknown ? BroadcastResult::unknown : BroadcastResult::failed;
    if (!isActive(key) || !media_)
        co_return fallback;

    auto& chats = chatListProvider();
    const auto chat = co_await chats.joining().createPrivateChat(contact.avatar, key, contact.name);
    if (!chat || !isActive(key))
        co_return fallback;
    // A message id belongs to the chat it was written down for, and to no other.
    if (rooms_.contains(key) && rooms_.value(key) != chat->id)
        co_return fallback;
    if (previous == BroadcastResult::unknown) {
        const auto settled = co_await check(key);
        if (!settled)
            co_return BroadcastResult::unknown;
        if (*settled)
            co_return BroadcastResult::sent;
        if (!isActive(key))
            co_return BroadcastResult::unknown;
    }

    rooms_.insert(key, chat->id);
    if (!ids_.contains(key))
        ids_.insert(key, newUuid());
    setResult(key, BroadcastResult::unknown);
    co_await checkpoint();
    if (!isActive(key))
        co_return fallback;

    MessageContent content{.media = media_};
    if (attachment_.countdown)
        content.text = QStringLiteral("[同步倒计时 GIF]");
    const auto answer = co_await messageServiceProvider().sendMessage(
        {.chatId = chat->id,
         .content = content,
         .type = attachment_.video ? WireType::video : WireType::image,
         .msgId = ids_.value(key),
         .broadcastRecipient = key});
    if (answer.isSuccess() && answer.data) {
        setResult(key, BroadcastResult::sent);
        ids_.remove(key);
        if (!cancel_.isCancelled() && authServiceProvider().userId() == accountUuid_) {
            messageListProvider(chat->id)->acceptBroadcastMedia(*answer.data);
            const auto preview = attachment_.video       ? QStringLiteral("[视频]")
                                 : attachment_.countdown ? QStringLiteral("[同步倒计时 GIF]")
                                                         : QStringLiteral("[图片]");
            chats.updateLastMessage(
                chat->id, preview, attachment_.video ? MessageContentType::video : MessageContentType::photo);
        }
        co_return BroadcastResult::sent;
    }
    const bool unsure = answer.code <= 0 || (answer.code >= 500 && answer.code <= 599) || answer.isSuccess();
    co_return unsure ? BroadcastResult::unknown : fallback;
}

} // namespace jorvex
