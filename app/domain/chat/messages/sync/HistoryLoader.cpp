/*
 * Loads a conversation's history and keeps track of which sequence numbers the server has been
 * asked for. Opening shows stored rows first, then merges the newest page; paging moves oldestSeq_
 * down, and delta sync moves syncedSeq_ up. Requests take a watch on the timeline before they
 * suspend and drop their answer if the history was cleared meanwhile. Every page passes through
 * admit before it is merged, and gaps between stored rows and the newest page are closed by
 * further paging.
 */
#include "domain/chat/messages/sync/HistoryLoader.h"

#include "core/async/Await.h"
#include "core/network/ServerMessages.h"
#include "core/services/api/ChatMediaService.h"
#include "core/services/api/MessageService.h"
#include "core/services/media/MediaError.h"
#include "core/services/media/MediaReference.h"
#include "core/services/media/images/ImageFileCache.h"
#include "core/services/socket/WebSocketService.h"
#include "core/utils/Log.h"

namespace jorvex {
namespace {

constexpr auto readMarkDelay = 100ms;
constexpr auto persistDelay = 200ms;
constexpr auto prefetchDelay = 500ms;
constexpr auto prefetchPause = 50ms;
constexpr int prefetchedRows = 5;
constexpr int maxPagesToJump = 20;
// A gap of up to five pages is paged through; beyond that, the older rows are unloaded instead.
constexpr int widestGapToClose = 5 * MessageService::historyPageSize;
constexpr int notFoundCode = 404;

/// The numbers that a page covers as the server sent it, including messages that were deleted here.
struct PageSpan {
    explicit PageSpan(const HistoryPage& messages)
    {
        int numbered = 0;
        for (const auto& message : messages) {
            if (message.seq > 0) {
                ++numbered;
                lowest = std::min(lowest.value_or(message.seq), message.seq);
                highest = std::max(highest, message.seq);
            }
        }
        // Malformed messages count too, or a page with one unreadable entry would look like the
        // last. If a page held 50, then 48 numbered and 2 malformed messages would be full. A full
        // page has a lowest number, which adoptNewestPage relies on.
        isFull = lowest && numbered + messages.malformedCount >= MessageService::historyPageSize;
    }

    std::optional<qint64> lowest;
    qint64 highest = 0;
    bool isFull = false;
};

/// How many numbers between `seq` and the oldest of the rows have no row.
qint64 missingBelow(const QList<MessageItem>& rows, qint64 seq)
{
    qint64 missing = 0;
    for (const auto& row : rows) {
        // Relies on rows that run from newest to oldest; rows without a number are passed over.
        // For seq 20 and rows 19, 15 and 14 the steps add 0, 3 and 0, so 3 numbers are missing.
        if (row.seq > 0 && row.seq < seq)
            missing += std::exchange(seq, row.seq) - row.seq - 1;
    }
    return missing;
}

} // namespace

HistoryLoader::HistoryLoader(Timeline& timeline, ReadMarker& reads, MessageService& messages,
                             ChatMediaService& media, WebSocketService& socket, ImageFileCache& publicImages)
    : timeline_(timeline), reads_(reads), messages_(messages), media_(media), publicImages_(publicImages)
{
    connect(&timeline_, &Timeline::cleared, this, &HistoryLoader::startAfresh);
    socket.registerHandler("reconnected", this, [this](const Json&) {
        logLine("Message") << "Reconnected, starting delta sync for chat" << timeline_.chatId();
        deltaSyncAfterReconnect();
    });
}

// Runs when the timeline is cleared. The finished task in localLoad_ keeps prepareForOpen from
// reading the store again, and a syncedSeq_ of 0 makes the next delta sync a full load.
void HistoryLoader::startAfresh()
{
    localLoad_ = readyTask();
    opening_.forget();
    oldestSeq_.reset();
    syncedSeq_ = 0;
    hasMore_ = true;
    timeline_.model().setLoaded();
    emit pagingChanged();
}

Task<> HistoryLoader::initialize()
{
    reads_.setActive(true);
    return opening_.run([this] { return loadMessages(); });
}

Task<> HistoryLoader::prepareForOpen()
{
    // The task is kept after it ends, so later callers await the same load and do not start a
    // second one.
    if (!localLoad_)
        localLoad_ = timeline_.loadFromLocal();
    return *localLoad_;
}

Task<> HistoryLoader::loadMessages()
{
    const auto interim = timeline_.watch();
    timeline_.model().setLoading();
    // The request does not wait for the store, but the merge does.
    const auto request = messages_.getMessages(timeline_.chatId());
    co_await prepareForOpen();
    const auto response = co_await request;
    // After a clear the answer describes a history that is gone. startAfresh has already set the
    // model to loaded, so nothing is left to do here.
    if (interim->cleared)
        co_return;

    if (response.isSuccess()) {
        adoptNewestPage(response.data.value_or(HistoryPage()), *interim);
        timeline_.model().setLoaded();
        retries_.reset();
    } else {
        logLine("Message") << "loadMessages error:" << response.message;
        timeline_.model().setFailed(localizeServerMessage(response.message));
        if (response.isRetryable())
            retryLater();
    }
}

void HistoryLoader::adoptNewestPage(const HistoryPage& messages, const Timeline::Interim& interim)
{
    const PageSpan span(messages);
    // A page that joins up with the history loaded so far leaves the cursor at the far end of that.
    const bool joinsUp = span.isFull && oldestSeq_ && *span.lowest <= lastSeqWithoutGap() + 1;
    // Rows far below the page would take too many requests to connect, so they leave the list.
    // Smaller gaps are left to closeGapBelowCursor.
    if (span.isFull && !joinsUp && missingBelow(timeline_.rows(), *span.lowest) > widestGapToClose)
        timeline_.unloadBelow(*span.lowest);

    const auto rows = timeline_.admit(messages, interim);
    // A page that is not full is taken to reach the start of the history, so its lower bound is
    // given as 0.
    timeline_.mergeNewestPage({rows, interim.arrivedIds, span.isFull ? *span.lowest : 0});
    // With 100 as the last number without a gap, a full page from 101 on joins up, and one from
    // 102 on does not. A page that does not join up brings its own cursor, and one that is not
    // full also ends paging.
    if (!joinsUp) {
        hasMore_ = span.isFull;
        oldestSeq_ = span.lowest;
    }
    // This must follow the joinsUp test, which reads the old value through lastSeqWithoutGap. A
    // page without numbers sets it to 0.
    syncedSeq_ = span.highest;
    emit pagingChanged();

    QStringList ids;
    for (const auto& row : rows)
        ids.append(row.id);
    // This task and the two below are not awaited, so the opening load finishes without waiting
    // for the read mark, the save, the thumbnails or older pages.
    settleNewestPage(ids, span.highest);
    prefetchMediaThumbnails(rows.mid(0, prefetchedRows));
    closeGapBelowCursor();
}

/// Stored rows may end long before the newest page begins, and nothing on screen would tell of the messages
/// between them. Those are fetched; failing that, the older rows wait until paging reaches them.
Task<> HistoryLoader::closeGapBelowCursor()
{
    // With the cursor at 80 and rows 79 and 60 below it, 18 numbers are missing and another page
    // is fetched. If the cursor has not gone down, for instance because the request failed,
    // unloading the rows below it closes the gap and ends the loop. A clear empties oldestSeq_,
    // which ends it too.
    while (hasMore_ && oldestSeq_ && missingBelow(timeline_.rows(), *oldestSeq_) > 0) {
        const auto cursor = *oldestSeq_;
        co_await loadMoreMessages();
        if (hasMore_ && oldestSeq_ >= cursor)
            timeline_.unloadBelow(*oldestSeq_);
    }
}

Task<> HistoryLoader::settleNewestPage(QStringList ids, qint64 highestSeq)
{
    const auto interim = timeline_.watch();
    // Started before the read mark's delay, so both run at once and the save comes about 200 ms
    // after the merge, not 300.
    const auto persistTime = delay(persistDelay);
    co_await delay(readMarkDelay);
    if (!interim->cleared)
        reads_.markAsReadUpToSeq(highestSeq);
    co_await persistTime;
    timeline_.save(ids);
}

Task<> HistoryLoader::prefetchMediaThumbnails(QList<MessageItem> rows)
{
    co_await delay(prefetchDelay);
    for (const auto& row : rows) {
        const auto thumbnail = MediaReference::remote(row.thumbnail);
        const bool isPicture = row.type == MessageItemType::image || row.type == MessageItemType::video;
        // Burn-after-read pictures are never fetched ahead, nor are thumbnails that have no public
        // address.
        if (!isPicture || row.burnAfterRead || thumbnail.kind() != MediaReference::Kind::publicAddress)
            continue;
        try {
            // The files are fetched one at a time, and a failure costs only that one thumbnail.
            co_await publicImages_.file(thumbnail.location());
            co_await delay(prefetchPause);
        } catch (const MediaError& error) {
            logLine("Message") << "Failed to prefetch image:" << error.what();
        }
    }
}

Task<> HistoryLoader::loadMoreMessages()
{
    return hasMore_ ? olderPage_.run([this] { return fetchOlderPage(); }) : readyTask();
}

Task<> HistoryLoader::fetchOlderPage()
{
    const auto interim = timeline_.watch();
    // The cursor is remembered to notice below whether a newest page replaced it during the
    // request.
    const auto cursor = oldestSeq_;
    const auto request = messages_.getMessages(timeline_.chatId(), cursor);
    isLoadingMore_ = true;
    // Told from the event loop: a listener that asks for more must find this run under way.
    co_await nextTurn();
    emit pagingChanged();
    const auto response = co_await request;

    if (!response.isSuccess()) {
        logLine("Message") << "loadMoreMessages failed:" << response.message;
    } else if (!interim->cleared) {
        const auto messages = response.data.value_or(HistoryPage());
        const PageSpan span(messages);
        // The rows are merged even when the cursor has moved; only the paging state is then left
        // as it is.
        timeline_.mergeOlderPage(timeline_.admit(messages, *interim));
        // The newest page may have moved the cursor meanwhile; then this page is not the one that follows.
        if (oldestSeq_ == cursor) {
            hasMore_ = span.isFull;
            // A page without numbers keeps the cursor where it was, while hasMore_ turns false and
            // stops further paging.
            oldestSeq_ = span.lowest ? span.lowest : cursor;
        }
    }
    isLoadingMore_ = false;
    // The run is forgotten before the signal, so that a listener that asks for more at once starts
    // a new fetch and does not join this finished one.
    olderPage_.forget();
    emit pagingChanged();
}

Task<bool> HistoryLoader::ensureMessageLoaded(QString messageId)
{
    // Stops once the message is there, after 20 pages, or when the cursor stays put, which means
    // that the request failed or the history has ended.
    for (int page = 0; page < maxPagesToJump && !timeline_.find(messageId); ++page) {
        const auto cursor = oldestSeq_;
        co_await loadMoreMessages();
        if (oldestSeq_ == cursor)
            break;
    }
    co_return timeline_.find(messageId) != nullptr;
}

Task<> HistoryLoader::deltaSyncAfterReconnect()
{
    return deltaSync_.request();
}

void HistoryLoader::retryLater()
{
    // A conversation that is not on screen catches up when it comes back.
    retries_.retry([this] {
        if (reads_.isActive())
            deltaSyncAfterReconnect();
    });
}

/// Not simply the highest number: a message sent while the socket was down lies beyond the missed ones.
qint64 HistoryLoader::lastSeqWithoutGap() const
{
    QSet<qint64> later;
    // Collects the rows newer than the synced range. With syncedSeq_ at 100 and rows 104, 102, 101
    // and 100, the result is 102, because 103 may have been missed. Rows without a number do no
    // harm, as the search starts above syncedSeq_.
    for (const auto& row : timeline_.rows()) {
        if (row.seq > 0 && row.seq <= syncedSeq_)
            break;
        later.insert(row.seq);
    }
    auto seq = syncedSeq_;
    while (later.contains(seq + 1))
        ++seq;
    return seq;
}

Task<> HistoryLoader::fetchMissed()
{
    // Without a starting number there is nothing to ask the server to continue from.
    if (syncedSeq_ == 0) {
        logLine("Message") << "Delta sync: no seq yet, fallback to full load";
        co_await loadMessages();
        co_return;
    }

    const auto interim = timeline_.watch();
    // An answer does not say whether the server cut it short, so only one without news is the last.
    for (qint64 lastSeq = 0, next = lastSeqWithoutGap(); next > lastSeq;) {
        // Starting from 100, an answer that reaches 130 leads to a second request from 130; if
        // that brings nothing higher, next stays at 130 and the loop ends.
        lastSeq = next;
        logLine("Message")
            << QStringLiteral("Delta sync: chatId=%1, lastSeq=%2").arg(timeline_.chatId()).arg(lastSeq);
        const auto response = co_await messages_.syncMessages(timeline_.chatId(), lastSeq);
        if (interim->cleared)
            co_return;
        if (!response.isSuccess()) {
            logLine("Message") << "Delta sync error:" << response.message;
            if (response.isRetryable())
                retryLater();
            co_return;
        }
        const HistoryPage missed{response.data.value_or(QList<Message>())};
        // Taken from the answer as sent, before admit, so that messages left out there still move
        // the sync forward.
        next = std::max(lastSeq, PageSpan(missed).highest);
        syncedSeq_ = std::max(syncedSeq_, next);
        if (const int count = timeline_.receive(timeline_.admit(missed, *interim)); count > 0)
            logLine("Message") << "Delta sync: got" << count << "new messages";
    }
    // Reached only when the server has no more news; a failed request returns earlier and leaves
    // the backoff as it is.
    retries_.reset();
}

Task<std::optional<MediaPage>> HistoryLoader::mediaWindow(qint64 seq, bool newer)
{
    const auto interim = timeline_.watch();
    const auto response = co_await media_.mediaWindow(timeline_.chatId(), seq, newer);
    if (response.code == notFoundCode)
        co_return std::nullopt;
    if (!response.isSuccess() || !response.data)
        throw std::runtime_error("Media unavailable");
    // The messages belong to a history that has been cleared, so the caller gets an error and not
    // the old pictures.
    if (interim->cleared)
        throw std::runtime_error("History changed");

    MediaPage page{.next = response.data->next};
    for (const auto& message : response.data->messages) {
        // Messages hidden on this device are left out, so a page can be empty and still carry a
        // number to go on from.
        if (message.chatId == timeline_.chatId() && !timeline_.isHidden(message.msgId))
            page.messages.append(MessageItem::fromApiMessage(message, timeline_.userId()));
    }
    co_return page;
}

} // namespace jorvex
