/*
 * Loads one kind of a chat's shared content page by page, turns it into display rows, and acts on
 * a tapped row according to the kind. The records stay in items_, and rows() derives texts, icons
 * and dates from them on each read. Voice messages run through a player shared with other owners,
 * so this page marks its own with ownerId() and follows the player's signal to learn what to show.
 * A call takes precedence: it stops this page's voice message and blocks both playback and route
 * changes.
 */
#include "features/profile/MediaListPageState.h"

#include "core/i18n/AppLanguage.h"
#include "core/i18n/AppLocalizations.h"
#include "core/network/ServerMessages.h"
#include "core/router/AppSnackBar.h"
#include "core/services/api/ChatMediaService.h"
#include "core/services/sound/voice/VoiceMessagePlaybackController.h"
#include "core/utils/Links.h"
#include "core/utils/Log.h"
#include "core/utils/PublicIdentity.h"
#include "core/utils/Text.h"
#include "domain/call/CallService.h"
#include "domain/contacts/book/ContactListNotifier.h"
#include "shared/attachments/AttachmentService.h"
#include "shared/viewer/Viewers.h"
#include "shared/views/text/Links.h"

#include <QClipboard>
#include <QGuiApplication>

namespace jorvex {
namespace {

// Ringing counts as a call too, in either direction, so voice playback is already blocked before
// anyone answers.
bool inCall()
{
    const auto state = callServiceProvider().callState().state;
    return state == CallState::outgoing || state == CallState::incoming || state == CallState::connecting ||
           state == CallState::connected;
}

void showVoiceMessage(const QString& text)
{
    AppSnackBar::show({.text = text, .duration = 900ms});
}

// An unrecognised kind falls back to media, in step with the last branches of rows() and open().
SharedKind kindOf(const QString& kind)
{
    if (kind == "link")
        return SharedKind::link;
    if (kind == "file")
        return SharedKind::file;
    if (kind == "voice")
        return SharedKind::voice;
    return SharedKind::media;
}

} // namespace

// Fractions of a second are dropped and minutes are not folded into hours: 307,900 ms is 307 s and
// reads "5:07", while 3,725,000 ms reads "62:05".
QString mediaDuration(qint64 milliseconds)
{
    const auto seconds = milliseconds / 1000;
    return QString("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QChar('0'));
}

// Both times are compared as local calendar dates, not by elapsed time: a message from 23:59
// yesterday shows "MM-dd" even two minutes later, and one from 31 December shows its year on 1
// January.
QString mediaDate(const QDateTime& time, const QDateTime& now)
{
    const auto local = time.toLocalTime();
    if (local.date() == now.toLocalTime().date())
        return local.toString("HH:mm");
    if (local.date().year() == now.toLocalTime().date().year())
        return local.toString("MM-dd");
    return local.toString("yyyy-MM-dd");
}

QString mediaFileIcon(const QString& name)
{
    if (name.isEmpty())
        return "insert_drive_file";
    // Only the text after the last dot counts, in lower case: "backup.tar.ZIP" gives "zip". A name
    // without a dot is looked up whole, so "README" misses the table and gets the general icon.
    const auto extension = name.section('.', -1).toLower();
    static const QHash<QString, QString> icons{
        {"pdf", "picture_as_pdf"}, {"doc", "description"}, {"docx", "description"}, {"xls", "table_chart"},
        {"xlsx", "table_chart"},   {"ppt", "slideshow"},   {"pptx", "slideshow"},   {"zip", "folder_zip"},
        {"rar", "folder_zip"},     {"7z", "folder_zip"},   {"mp3", "audio_file"},   {"wav", "audio_file"},
        {"aac", "audio_file"},     {"mp4", "video_file"},  {"avi", "video_file"},   {"mov", "video_file"},
        {"jpg", "image"},          {"jpeg", "image"},      {"png", "image"},        {"gif", "image"},
    };
    return icons.value(extension, "insert_drive_file");
}

MediaListPageState::~MediaListPageState()
{
    // Disconnecting comes first so that a change reported by the player while it stops cannot
    // reach followPlayer() on an object that is being destroyed. Stopping by owner leaves a
    // message started elsewhere playing.
    auto& player = voiceMessagePlaybackProvider();
    disconnect(&player, nullptr, this, nullptr);
    player.stopOwner(ownerId());
}

void MediaListPageState::start()
{
    auto& player = voiceMessagePlaybackProvider();
    // Records the player's present state before listening, so that the first signal emits
    // voiceChanged() only if something shown here differs from it.
    shownVoice_ = {currentId(), !playingId().isEmpty(), earpiece()};
    connect(&player, &VoiceMessagePlaybackController::changed, this, &MediaListPageState::followPlayer);
    // A call that begins silences this list's voice message.
    connect(&callServiceProvider(), &CallService::changed, this, [this] {
        if (inCall())
            voiceMessagePlaybackProvider().stopOwner(ownerId());
    });
    loadPage(1);
}

Task<> MediaListPageState::loadPage(int page)
{
    // Later pages wait for the running request and stop at the end of the list. The first page
    // passes regardless, which it must, since loading_ is already true before anything has been
    // requested.
    if (page > 1 && (loading_ || !hasMore_))
        co_return;
    loading_ = true;
    if (page == 1)
        error_.clear();
    emit changed();
    const auto response =
        co_await chatMediaServiceProvider().getChatMedia(argument("chatId"), kindOf(argument("kind")), page);
    loading_ = false;
    if (response.isSuccess() && response.data) {
        // Old items are replaced only once the new first page has arrived, so a failed reload
        // leaves them in place.
        if (page == 1)
            items_.clear();
        items_ += response.data->list;
        page_ = page;
        // The server's total decides whether more remains: 50 items of 120 leave hasMore_ true,
        // and 120 of 120 end the list. If a later page fails, page_ and hasMore_ stay as they
        // were, so the next loadMore() asks for that same page again.
        hasMore_ = items_.size() < response.data->total;
    } else if (page == 1) {
        // Nothing could be read, which is not the same as nothing shared.
        hasMore_ = false;
        error_ = localizeServerMessage(response.message, {"加载失败", "載入失敗", "Loading failed"});
    }
    emit changed();
}

// The player is asked about each item under this page's owner id, so a message played by another
// owner yields an empty string, and so does one of ours that is no longer among the items.
QString MediaListPageState::currentId() const
{
    const auto& player = voiceMessagePlaybackProvider();
    for (const auto& item : items_)
        if (player.isActive(ownerId(), item.id))
            return item.id;
    return {};
}

QString MediaListPageState::playingId() const
{
    return voiceMessagePlaybackProvider().isPlaying() ? currentId() : QString();
}

bool MediaListPageState::earpiece() const
{
    return voiceMessagePlaybackProvider().preferredRoute() == VoiceMessageAudioRoute::earpiece;
}

void MediaListPageState::followPlayer()
{
    // The player speaks up on every step of every owner; the rows change only with what they show.
    std::tuple shown{currentId(), !playingId().isEmpty(), earpiece()};
    if (shown == shownVoice_)
        return;
    // Stored before the signal goes out, so that a player change set off by a listener is compared
    // with the new state.
    shownVoice_ = std::move(shown);
    emit voiceChanged();
}

// The "index" of a row is its position in items_, which is what open() and toggleRoute() expect,
// not its position among the rows. In a link list a first message with two links gives rows 0 and
// 1, both with index 0, and the next message starts at row 2 with index 1. A message in which no
// link is found gives no row.
QVariantList MediaListPageState::rows() const
{
    QVariantList rows;
    const auto now = Clock::now();
    const auto kind = argument("kind");
    for (int index = 0; index < items_.size(); ++index) {
        const auto& item = items_[index];
        // This user's own remark for the sender wins over the name that the message carries.
        const auto sender = firstNonBlank({contactListProvider().remarkOf(item.senderId),
                                           publicDisplayName(item.senderName, localized("user"))});
        const auto when = sender + " · " + mediaDate(item.createdAt, now);
        QVariantMap row{{"index", index}, {"id", item.id}, {"type", int(item.type)}};
        if (kind == "link") {
            for (const auto& link : LinkUtils::extractLinks(item.text)) {
                auto linkRow = row;
                linkRow.insert({{"title", link}, {"url", link}, {"subtitle", when}, {"icon", "link"}});
                rows.append(linkRow);
            }
            continue;
        }
        if (kind == "file") {
            const auto unnamed = argument<bool>("channel") ? pickText("未知文件", "未知檔案", "Unknown file")
                                                           : pickText("未知文件", "未知檔案", "Unknown File");
            row.insert({{"title", item.fileName.isEmpty() ? unnamed : item.fileName},
                        {"subtitle", formatFileSize(item.fileSize.value_or(0)) + " · " + when},
                        {"icon", mediaFileIcon(item.fileName)}});
        } else if (kind == "voice") {
            row.insert({{"title", pickText("语音消息", "語音訊息", "Voice Message") + " " +
                                      mediaDuration(item.duration.value_or(0))},
                        {"subtitle", when},
                        {"icon", "mic_none"}});
        } else {
            const bool video = item.type == WireType::video;
            // A video without a thumbnail falls back to its media address as the picture. The
            // duration stays empty for photos and for videos that carry none, rather than reading
            // "0:00".
            row.insert(
                {{"picture", video && !item.thumbnailUrl.isEmpty() ? item.thumbnailUrl : item.mediaUrl},
                 {"video", video},
                 {"duration", video && item.duration ? mediaDuration(*item.duration) : QString()}});
        }
        rows.append(row);
    }
    return rows;
}

void MediaListPageState::open(int index)
{
    if (index < 0 || index >= items_.size())
        return;
    const auto& item = items_[index];
    const auto kind = argument("kind");
    if (kind == "file") {
        if (!item.fileUrl.isEmpty()) {
            // A file is not opened here; its address goes to the clipboard. Without an address the
            // tap does nothing.
            QGuiApplication::clipboard()->setText(item.fileUrl);
            AppSnackBar::show(
                {.text = pickText("文件链接已复制", "檔案連結已複製", "File link copied"), .duration = 1s});
        }
    } else if (kind == "voice") {
        if (item.voiceUrl.isEmpty())
            return;
        if (inCall()) {
            showVoiceMessage(localized("voice_blocked_by_call"));
            return;
        }
        playVoice(item);
    } else if (!item.mediaUrl.isEmpty()) {
        if (item.type == WireType::video)
            Viewers::showVideo(QVariant::fromValue(MediaReference::remote(item.mediaUrl)), {},
                               item.fileSize.value_or(0));
        else
            Viewers::showPhotos({QVariant::fromValue(MediaReference::remote(item.mediaUrl))});
    }
}

// The item is taken by value because the coroutine suspends while the player starts, and a reload
// may replace items_ in the meantime.
Task<> MediaListPageState::playVoice(ChatMediaItem item)
{
    auto& player = voiceMessagePlaybackProvider();
    // Tapping the message that is already current stops it, even while it is loading or paused,
    // instead of resuming it.
    if (player.isActive(ownerId(), item.id)) {
        player.stopOwner(ownerId());
        co_return;
    }
    try {
        co_await player.toggle({ownerId(), item.id, MediaReference::remote(item.voiceUrl),
                                std::chrono::milliseconds(item.duration.value_or(0))});
    } catch (const std::exception& error) {
        logLine("UserMedia") << "Voice playback error:" << error.what();
        showVoiceMessage(pickText("播放失败", "播放失敗", "Playback failed"));
    }
}

void MediaListPageState::toggleRoute(int index)
{
    if (index < 0 || index >= items_.size())
        return;
    if (inCall()) {
        showVoiceMessage(pickText("通话中无法切换语音输出", "通話中無法切換語音輸出",
                                  "Voice output cannot be changed during a call."));
        return;
    }
    auto& player = voiceMessagePlaybackProvider();
    const auto& id = items_[index].id;
    // Three cases follow. If this row's message is active, its own route is switched; if another
    // message is active, whichever owner it belongs to, the request is refused; if none is, the
    // preferred route changes for later playback.
    const bool thisOne = player.isActive(ownerId(), id);
    if (!thisOne && player.hasActiveMessage()) {
        showVoiceMessage(pickText("请在正在播放的语音上切换", "請在正在播放的語音上切換",
                                  "Use the route button on the playing message."));
        return;
    }
    try {
        const auto route =
            thisOne ? player.toggleRoute(ownerId(), id) : player.togglePreferredRouteWhileIdle();
        showVoiceMessage(route == VoiceMessageAudioRoute::speaker
                             ? pickText("已切换到扬声器", "已切換到揚聲器", "Switched to speaker.")
                             : pickText("已切换到听筒", "已切換到聽筒", "Switched to earpiece."));
    } catch (const std::exception& error) {
        logLine("UserMedia") << "Voice route error:" << error.what();
        showVoiceMessage(pickText("切换失败，请重试", "切換失敗，請重試", "Could not change audio output."));
    }
}

} // namespace jorvex
