/*
 * Prepares one picture or video for the view, from the original file if it still exists here and
 * otherwise from a private download. load() runs when the page state starts and ends in one of two
 * ways: the whole file becomes the source, or takeFrame() keeps a single frame in memory. The
 * destructor cancels what is running before it deletes the copy.
 */
#include "features/chat/tools/assistant/AssistantMediaState.h"

#include "core/async/Await.h"
#include "core/services/media/MediaReference.h"
#include "core/services/media/upload/VideoCover.h"
#include "core/services/session/AuthService.h"
#include "core/utils/Log.h"

namespace jorvex {
namespace {

/// A frame that takes longer than this is not coming.
constexpr Duration frameLimit = 6s;

} // namespace

AssistantMediaState::~AssistantMediaState()
{
    cancel_.cancel();
    attachment_.dispose();
}

bool AssistantMediaState::isVideo() const
{
    return assistantMedia(name_) == AssistantMedia::video;
}

bool AssistantMediaState::isUnavailable() const
{
    // An empty accountId_ skips the account check; a set one also makes the item unavailable when
    // nobody is signed in.
    const auto& user = authServiceProvider().state().user;
    const bool otherAccount = !accountId_.isEmpty() && (!user || user->uuid != accountId_);
    return otherAccount || name_.trimmed().isEmpty() || assistantMedia(name_) == AssistantMedia::file;
}

FileAssistantItem AssistantMediaState::item() const
{
    return {.id = itemId_.toLongLong(), .name = name_, .size = qint64(size_)};
}

Task<> AssistantMediaState::load()
{
    if (isUnavailable())
        co_return;
    auto source = QUrl(localFile_).toLocalFile();
    try {
        // A remembered address is not enough: the file may have been moved or deleted since, and
        // then the copy is downloaded.
        if (source.isEmpty() || !QFile::exists(source)) {
            AssistantDownload how{.cancel = cancel_};
            if (!frameOnly_) {
                how.progress = [self = QPointer(this)](qint64 done, qint64 total) {
                    // With 300 of 400 bytes done the progress is 0.75. A total of 0 or less leaves
                    // it at -1, which stands for unknown.
                    if (self && total > 0) {
                        self->progress_ = std::clamp(double(done) / double(total), 0.0, 1.0);
                        emit self->changed();
                    }
                };
            }
            attachment_ = co_await loadAssistantAttachment(&apiClientProvider(), item(), how);
            source = attachment_.file();
        }
    } catch (const std::exception& error) {
        logLine("FileAssistant") << "Preview download failed:" << error.what();
        failed_ = true;
        emit changed();
        co_return;
    }
    // frameOnly_ matters only for videos; a picture goes on below and keeps its file.
    if (frameOnly_ && isVideo())
        co_return co_await takeFrame(source);
    file_ = source;
    picture_ = QVariant::fromValue(MediaReference::localFile(source));
    emit changed();
}

Task<> AssistantMediaState::takeFrame(QString source)
{
    // The copy must stay until the frame has been read or the wait has ended, so it is released
    // only after this line.
    const auto frame = co_await withDeadline(frameLimit, desktopVideoCover(source, cancel_));
    // The tile keeps only the frame.
    attachment_.dispose();
    attachment_ = {};
    if (frame && !frame->isEmpty())
        picture_ = QVariant::fromValue(MediaReference::fromBytes(*frame));
    else
        failed_ = true;
    emit changed();
}

} // namespace jorvex
