/*
 * Loads the counts of one conversation and opens its lists. The conversation and start() may come
 * in either order: whichever comes second sets off load(), and every later change of conversation
 * loads again. The counts belong to the present chatId_ alone, so they are dropped on a change and
 * a late answer for an earlier one is ignored.
 */
#include "features/profile/sections/SharedContentState.h"

#include "core/services/api/ChatMediaService.h"

namespace jorvex {

QString sharedContentTitleKey(const QString& kind)
{
    static const QHash<QString, QString> titles{{"media", "photos_and_videos"},
                                                {"link", "shared_links"},
                                                {"file", "files"},
                                                {"voice", "voice_messages"}};
    // A kind outside the table gets the title of photos and videos, so the key is never empty.
    return titles.value(kind, "photos_and_videos");
}

void SharedContentState::start()
{
    started_ = true;
    if (!chatId_.isEmpty())
        load();
}

void SharedContentState::setChatId(const QString& chatId)
{
    if (chatId == chatId_)
        return;
    chatId_ = chatId;
    // Dropped before the signal, so that the page reads zeros and not the previous conversation's
    // numbers while the new ones load.
    counts_.reset();
    emit changed();
    // Before start() the id is only stored; start() then loads it. An empty id resets the counts
    // and asks the server nothing.
    if (started_ && !chatId_.isEmpty())
        load();
}

QVariantMap SharedContentState::counts() const
{
    const auto counts = counts_.value_or(ChatMediaCounts{});
    return {{"media", counts.media}, {"link", counts.link}, {"file", counts.file}, {"voice", counts.voice}};
}

Task<> SharedContentState::load()
{
    // A copy, since chatId_ may change during the wait. If A is asked for and the page moves to B,
    // A's late answer fails the comparison below and B's counts stay untouched.
    const auto chatId = chatId_;
    const auto response = co_await chatMediaServiceProvider().getChatMediaCounts(chatId);
    // A failure leaves the counts at 0; the lists themselves say why they are empty.
    if (chatId == chatId_ && response.isSuccess() && response.data) {
        counts_ = *response.data;
        emit changed();
    }
}

void SharedContentState::open(const QString& kind)
{
    if (chatId_.isEmpty())
        return;
    push({"Jorvex.Profile/MediaListPage",
          {{"chatId", chatId_},
           {"titleKey", sharedContentTitleKey(kind)},
           {"kind", kind},
           {"channel", channel_}}});
}

} // namespace jorvex
