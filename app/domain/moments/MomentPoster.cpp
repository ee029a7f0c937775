#include "domain/moments/MomentPoster.h"

#include "core/i18n/AppLanguage.h"
#include "core/network/ApiConfig.h"
#include "core/services/media/RecentUpload.h"
#include "core/services/media/upload/ChatVideoUpload.h"
#include "core/services/media/upload/UploadService.h"
#include "core/utils/Log.h"

#include <QRegularExpression>

namespace jorvex {

const Provider<MomentPoster> momentPosterProvider{
    Lifetime::account, [] {
        return std::make_unique<MomentPoster>(momentProvider(), uploadServiceProvider(), apiClientProvider());
    }};

MomentPoster::MomentPoster(MomentNotifier& moments, UploadService& uploads, ApiClient& api)
    : moments_(moments), uploads_(uploads), api_(api)
{
}

QStringList MomentPoster::topicsOf(const MomentPostInput& input)
{
    static const QRegularExpression hashtag(R"(#(\S+))");
    auto topics = input.topics;
    for (const auto& match : hashtag.globalMatch(input.text))
        topics.append(match.captured(1));
    return topics;
}

QString MomentPoster::statusText() const
{
    if (stage_ != Stage::uploading)
        return pickText("正在上传...", "上傳中...", "Uploading...");
    switch (step_) {
    case Step::images:
        return pickText("正在上传图片 (%1/%2)...", "正在上傳圖片 (%1/%2)...", "Uploading images (%1/%2)...")
            .arg(uploadedCount_)
            .arg(uploadTotal_);
    case Step::thumbnail:
        return pickText("正在上传缩略图...", "正在上傳縮圖...", "Uploading thumbnail...");
    case Step::video:
        break;
    }
    return pickText("正在上传视频...", "正在上傳影片...", "Uploading video...");
}

void MomentPoster::setStep(Step step)
{
    if (step_ != step) {
        step_ = step;
        emit changed();
    }
}

void MomentPoster::setStage(Stage stage, int done, int total)
{
    stage_ = stage;
    step_ = Step::images;
    uploadedCount_ = done;
    uploadTotal_ = total;
    emit changed();
}

Task<MomentWrite> MomentPoster::post(MomentPostInput input)
{
    if (isBusy())
        co_return MomentWrite::refused;
    // The server answers a request id it has seen with what it made the first time, so a post that was
    // changed since cannot go under the id of the earlier one.
    if (pending_.requestId.isEmpty() || (pending_.sent && *pending_.sent != input)) {
        pending_.requestId = newMomentRequestId();
        pending_.sent.reset();
    }
    logLine("Publish") << "Started: images" << input.images.size() << ", video" << !input.video.isEmpty();

    const auto draft = co_await upload(input);
    if (!draft) {
        setStage(Stage::idle);
        co_return MomentWrite::refused;
    }
    setStage(Stage::publishing);
    logLine("Publish") << "Handing over: type" << int(draft->contentType) << ", addresses"
                       << draft->mediaUrls.size();
    pending_.sent = input;
    const auto outcome = co_await moments_.publish(*draft, pending_.requestId);
    // A lost answer keeps the request id, so the retry is recognised. A refusal ends this try, and the next
    // is a post of its own, but what went up stays up. Success ends the post.
    if (outcome == MomentWrite::refused) {
        pending_.requestId.clear();
        pending_.sent.reset();
    } else if (outcome != MomentWrite::unconfirmed)
        pending_ = {};
    setStage(Stage::idle);
    co_return outcome;
}

Task<std::optional<MomentDraft>> MomentPoster::upload(MomentPostInput input)
{
    MomentDraft draft{.content = input.text, .topics = topicsOf(input), .visibility = input.visibility};
    const auto remembered = [&](const QString& path, const QString& address,
                                const std::optional<RecentUpload>& capture) {
        if (capture)
            capture->remember(ApiConfig::getMediaUrl(address));
        pending_.uploaded.insert(path, address);
        return address;
    };

    if (!input.images.isEmpty()) {
        draft.contentType = MomentContentType::image;
        for (qsizetype index = 0; index < input.images.size(); ++index) {
            const auto& path = input.images.at(index);
            setStage(Stage::uploading, int(index) + 1, int(input.images.size()));
            auto address = pending_.uploaded.value(path);
            if (address.isEmpty()) {
                const auto capture = RecentUpload::capture(path);
                address = co_await uploads_.uploadImage(path);
                if (address.isEmpty()) {
                    moments_.reportUploadFailure();
                    co_return std::nullopt;
                }
                remembered(path, address, capture);
            }
            draft.mediaUrls.append(address);
        }
        logLine("Publish") << "Uploaded images:" << draft.mediaUrls.size();
    } else if (!input.video.isEmpty()) {
        draft.contentType = MomentContentType::video;
        setStage(Stage::uploading);
        setStep(Step::video);
        auto address = pending_.uploaded.value(input.video);
        if (address.isEmpty()) {
            const auto capture = RecentUpload::capture(input.video);
            // The cover goes up beside the video: its step is told until the video's bytes start to move.
            const QPointer self(this);
            try {
                const auto video =
                    co_await uploadChatVideo(&api_, {.path = input.video,
                                                     .uploadId = newMomentRequestId(),
                                                     .onCover =
                                                         [self](const QString&, std::optional<QSize>) {
                                                             if (self)
                                                                 self->setStep(Step::thumbnail);
                                                         },
                                                     .onProgress =
                                                         [self](double fraction) {
                                                             if (self && fraction > 0)
                                                                 self->setStep(Step::video);
                                                         }});
                address = video.url;
                pending_.cover = video.thumbnail.isEmpty() ? std::nullopt : std::optional(video.thumbnail);
            } catch (const std::exception& error) {
                logLine("Publish") << "Video upload failed:" << error.what();
            }
            if (address.isEmpty()) {
                moments_.reportUploadFailure();
                co_return std::nullopt;
            }
            remembered(input.video, address, capture);
        }
        draft.mediaUrls.append(address);
        draft.videoThumbnail = pending_.cover;
    }
    co_return draft;
}

} // namespace jorvex
