#pragma once

#include "core/services/api/MessageContent.h"
#include "support/media/MediaTest.h"
#include "support/server/TestServer.h"
#include "tools/devserver/Uploads.h"

namespace jorvex {

/// Has the actor send a picture into the chat, as a phone would once its upload is done.
inline void sendPicture(TestServer& server, const Actor& sender, const QString& chatId)
{
    const auto url =
        devserver::storeUpload(server.backend(), "images", "a.png", encodedPicture({400, 300}, Qt::darkCyan));
    sender.sendText(
        chatId, {},
        {{"type", int(WireType::image)}, {"content", QJsonObject{{"media", QJsonObject{{"url", url}}}}}});
}

} // namespace jorvex
