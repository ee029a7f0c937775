/*
 * Walks through the pictures and videos of one conversation, oldest first, starting at the message
 * that was opened. It merges the rows loaded in the message list with items that the server
 * returns in windows. step() tries remoteStep() and falls back on localStep(); they move current_
 * or set a notice, and refresh() then rebuilds media_ and finds index_ again. refresh() also runs
 * whenever the message list changes, even in the middle of a step. What learn() stores in
 * remoteItems_ and links_ lets later steps do without a request.
 */
#include "features/chat/viewer/MediaTrail.h"

#include "features/chat/attachments/ChatMedia.h"

namespace jorvex {
namespace {

// Bounds the older pages loaded in one step, so that a long stretch without media ends in a
// notice.
constexpr int mostPagesPerStep = 8;

/// A row's id changes when the server confirms it; its key does not.
bool isSameMessage(const MessageItem& one, const MessageItem& other)
{
    // Empty keys are left out, or any two rows without a key would count as the same message.
    return one.id == other.id || (!one.key.isEmpty() && one.key == other.key);
}

/// A row that has lost its countdown caption gets it back, with the start time, from an earlier copy.
void restoreCountdown(MessageItem& item, const MessageItem& copy)
{
    if (item.content.isEmpty() && item.mediaUrl == copy.mediaUrl && ChatMedia::isCountdownGif(copy)) {
        item.content = copy.content;
        item.createdAt = copy.createdAt;
    }
}

} // namespace

MediaTrail::MediaTrail(const MessageItem& opening)
    : opening_(opening), messages_(messageListProvider(opening.chatId)), current_(opening)
{
    const auto* model = &messages_->model();
    connect(model, &QAbstractItemModel::rowsInserted, this, &MediaTrail::refresh);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &MediaTrail::refresh);
    connect(model, &QAbstractItemModel::rowsMoved, this, &MediaTrail::refresh);
    connect(model, &QAbstractItemModel::dataChanged, this, &MediaTrail::refresh);
    connect(messages_.get(), &MessageListNotifier::messageHidden, this, &MediaTrail::refresh);
    refresh();
}

bool MediaTrail::isAnchored() const
{
    return std::ranges::any_of(messages_->rows(),
                               [this](const auto& row) { return isSameMessage(row, opening_); });
}

bool MediaTrail::isShowable(const MessageItem& item) const
{
    return item.chatId == opening_.chatId && ChatMedia::isBrowsable(item) &&
           !messages_->timeline().isHidden(item.id);
}

void MediaTrail::refresh()
{
    media_.clear();
    auto unloaded = remoteItems_;
    for (const auto& row : messages_->rows()) {
        // The loaded row wins over its remote copy even when it cannot be shown, so a hidden
        // message does not come back through the copy.
        unloaded.remove(row.id);
        if (isShowable(row))
            media_.append(row);
    }
    if (!remoteItems_.isEmpty()) {
        // Once the opening message has left the list, remote items no longer count and the trail
        // is empty.
        media_ =
            isAnchored() ? sortMessageItemsNewestFirst(media_ + unloaded.values()) : QList<MessageItem>();
        media_.removeIf([this](const MessageItem& item) { return !isShowable(item); });
    }
    // The order was newest first; reversed, a step of +1 leads to newer media.
    std::ranges::reverse(media_);

    const auto found =
        std::ranges::find_if(media_, [this](const auto& item) { return isSameMessage(item, current_); });
    // When current_ is not found it is kept as it was, so the place is regained if its row
    // returns.
    index_ = found == media_.end() ? -1 : int(found - media_.begin());
    if (index_ >= 0) {
        current_ = *found;
        restoreCountdown(current_,
                         isSameMessage(current_, opening_) ? opening_ : remoteItems_.value(current_.id));
    }
    emit changed();
}

bool MediaTrail::moveToFirst(const std::function<bool(const MessageItem&)>& wanted)
{
    const auto found = std::ranges::find_if(media_, wanted);
    if (found != media_.end())
        current_ = *found;
    return found != media_.end();
}

Task<> MediaTrail::step(int delta)
{
    if (busy_)
        co_return;
    busy_ = true;
    notice_ = Notice::none;
    emit changed();
    try {
        // A message without a positive sequence number has no place on the server to search from,
        // so it goes straight to the local step, as does one for which no window came back.
        if (current_.seq <= 0 || !co_await remoteStep(delta))
            co_await localStep(delta);
    } catch (const std::runtime_error&) {
        notice_ = Notice::failed;
    }
    busy_ = false;
    refresh();
}

Task<bool> MediaTrail::remoteStep(int delta)
{
    const auto linked = links_.value({current_.id, delta});
    // From 41, a medium numbered 42 must be the next one and needs no request. The test for a
    // positive number matters at 1: stepping back gives 0, which could match a row that has no
    // number yet.
    const auto adjacent = current_.seq + delta;
    if (moveToFirst([&](const auto& item) { return item.id == linked; }) ||
        (adjacent > 0 && moveToFirst([&](const auto& item) { return item.seq == adjacent; })))
        co_return true;

    for (auto cursor = current_.seq;;) {
        const auto window = co_await messages_->history().mediaWindow(cursor, delta > 0);
        if (!window)
            co_return false;
        // True means that the step is dealt with, not that it moved: with the opening message
        // gone, a local step must not follow.
        if (!isAnchored())
            co_return true;
        if (const auto neighbours = beyond(window->messages, cursor, delta); !neighbours.isEmpty()) {
            learn(neighbours, delta);
            current_ = neighbours.first();
            co_return true;
        }
        if (window->next == 0)
            break;
        // The product is positive when the cursor moves the right way: back from 100 to 80 gives
        // -20 * -1 = 20. A cursor that stands still would loop forever, so it throws, and step()
        // shows the failure.
        if ((window->next - cursor) * delta <= 0)
            throw std::runtime_error("Media cursor did not advance");
        cursor = window->next;
    }
    // Past the newest numbered message come the rows without a number, which the server's windows
    // do not lead to.
    if (delta < 0 || !moveToFirst([](const auto& item) { return item.seq <= 0; }))
        notice_ = Notice::noMore;
    co_return true;
}

QList<MessageItem> MediaTrail::beyond(QList<MessageItem> window, qint64 cursor, int delta) const
{
    window.removeIf([&](const MessageItem& item) {
        // The loaded copy has a say too, as it may have changed since the server's answer.
        const auto* loaded = messages_->find(item.id);
        return !isShowable(item) || (loaded && !isShowable(*loaded)) || (item.seq - cursor) * delta <= 0;
    });
    // Multiplying by the direction puts the nearest first: going back, 30, 45 and 38 sort as -45,
    // -38, -30.
    std::ranges::sort(window, {}, [delta](const MessageItem& item) { return item.seq * delta; });
    return window;
}

void MediaTrail::learn(const QList<MessageItem>& neighbours, int delta)
{
    auto previous = current_.id;
    for (const auto& item : neighbours) {
        remoteItems_.insert(item.id, item);
        links_.insert({previous, delta}, item.id);
        // exchange() hands over the old `previous` while moving it on. From 10 with neighbours 12
        // and 15, this links 10 to 12 and 12 to 15, both ways.
        links_.insert({item.id, -delta}, std::exchange(previous, item.id));
    }
}

Task<> MediaTrail::localStep(int delta)
{
    for (int pages = 0; index_ >= 0; ++pages) {
        if (const int target = index_ + delta; target >= 0 && target < media_.size()) {
            current_ = media_.at(target);
            co_return;
        }
        const auto loaded = messages_->rows().size();
        // Newer rows are not loaded here, so a forward step at the end finds the count unchanged
        // and stops. After a page of older rows, refresh() has already moved index_: with three
        // older media, 0 becomes 3 and the next round takes 2.
        if (delta < 0 && pages < mostPagesPerStep)
            co_await messages_->history().loadMoreMessages();
        if (messages_->rows().size() == loaded) {
            notice_ = Notice::noMore;
            co_return;
        }
    }
}

} // namespace jorvex
