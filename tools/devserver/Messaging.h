#pragma once

#include "tools/devserver/Backend.h"

// What every endpoint that shows or changes a conversation shares: the wire forms, and the events.
namespace jorvex::devserver {

QJsonObject messageJson(Backend& backend, const Chat& chat, const Message& message);
/// The chat as this user sees it; a private chat takes the name and the looks of the other user.
QJsonObject chatJson(Backend& backend, const Chat& chat, const QString& viewerId);
/// The other user of a private chat; none for a group, a channel or the self chat.
const User* directPeer(Backend& backend, const Chat& chat, const QString& viewerId);
/// The peer's looks, named by the viewer's remark for them when there is one.
QJsonObject peerLooks(Backend& backend, const User& peer, const QString& viewerId);
/// The user's nickname in the chat, or else everywhere.
QString nameInChat(Backend& backend, const Chat& chat, const QString& userId);
/// One line that stands for the message in a list. It gives away no secret body.
QString previewText(const Message& message);
bool containsLink(const QString& text);

/// Stores a message and pushes it to every member, the sender included. It checks no rights.
Message& postMessage(Backend& backend, Chat& chat, Message message);
void postSystemMessage(Backend& backend, Chat& chat, const QString& actorId, const QString& text);
/// Tells a user of a chat that is new in their list.
void announceChat(Backend& backend, const Chat& chat, const QString& userId);

} // namespace jorvex::devserver
