#pragma once

#include "tools/devserver/Backend.h"

namespace jorvex::devserver {

/// alice, bob and carol, with the nicknames Alice, Bob and Carol and the phones 13800000001 to 13800000003.
void addDemoUsers(Backend& backend, const QString& password);
/// Portraits, five more friends, private chats, the groups "Weekend Hike" and "设计小组" and the channel
/// "Jorvex News", each with a history.
void addDemoChats(Backend& backend);
/// A file, a voice note, a video, a GIF and a photo from Bob to Alice.
void addDemoMedia(Backend& backend);

} // namespace jorvex::devserver
