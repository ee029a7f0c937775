/*
 * Awaits a video's cover, stores it and emits `found`; destroying the object cancels the search.
 */
#include "features/chat/composer/drafts/VideoDraftCover.h"

#include "core/services/media/upload/VideoCover.h"

namespace jorvex {

Task<> VideoDraftCover::load(QString path)
{
    picture_ = MediaReference::fromBytes(co_await desktopVideoCover(path, cancel_));
    emit found();
}

} // namespace jorvex
