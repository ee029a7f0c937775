#pragma once

#include "core/async/Backoff.h"
#include "core/async/Coordination.h"
#include "core/async/RefreshLoop.h"
#include "domain/chat/messages/sync/ReadMarker.h"

namespace jorvex {

class ChatMediaService;
class MessageService;

class ImageFileCache;
class WebSocketService;

/// A stretch of a conversation's pictures and videos, and the sequence number to go on from.
struct MediaPage {
    QList<MessageItem> messages;
    qint64 next = 0;
};

/// Fills an open conversation: from the store, then the newest page, older pages on demand, and after a
/// lost connection whatever was missed.
class HistoryLoader : public QObject {
    Q_OBJECT

public:
    HistoryLoader(Timeline& timeline, ReadMarker& reads, MessageService& messages, ChatMediaService& media,
                  WebSocketService& socket, ImageFileCache& publicImages);

    bool hasMore() const { return hasMore_; }
    bool isLoadingMore() const { return isLoadingMore_; }

    /// Marks the conversation as on screen and starts the opening load, or joins the one that runs.
    Task<> initialize();
    /// Shows the newest stored rows; runs once.
    Task<> prepareForOpen();
    /// Merges the server's newest page and, while the conversation is on screen, marks it read.
    Task<> loadMessages();
    Task<> loadMoreMessages();
    /// Pages back until the message is loaded, and tells whether it is.
    Task<bool> ensureMessageLoaded(QString messageId);
    Task<> deltaSyncAfterReconnect();
    /// The pictures and videos before or after a message, without adding them to the list; nothing when
    /// there are no more. Throws std::runtime_error when they cannot be had.
    Task<std::optional<MediaPage>> mediaWindow(qint64 seq, bool newer);

signals:
    void pagingChanged();

private:
    void startAfresh();
    void adoptNewestPage(const HistoryPage& messages, const Timeline::Interim& interim);
    Task<> settleNewestPage(QStringList ids, qint64 highestSeq);
    Task<> prefetchMediaThumbnails(QList<MessageItem> rows);
    Task<> fetchOlderPage();
    Task<> closeGapBelowCursor();
    Task<> fetchMissed();
    void retryLater();
    qint64 lastSeqWithoutGap() const;

    Timeline& timeline_;
    ReadMarker& reads_;
    MessageService& messages_;
    ChatMediaService& media_;
    ImageFileCache& publicImages_;

    std::optional<Task<>> localLoad_;
    SingleFlight<> opening_;
    SingleFlight<> olderPage_;
    /// A loop, because an answer on its way cannot hold what a second loss of the connection has cost.
    RefreshLoop deltaSync_{[this] { return fetchMissed(); }};
    Backoff retries_;
    /// The server has been asked for everything between these two numbers.
    std::optional<qint64> oldestSeq_;
    qint64 syncedSeq_ = 0;
    bool hasMore_ = true;
    bool isLoadingMore_ = false;
};

} // namespace jorvex
