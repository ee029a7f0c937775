/*
 * Adds one message of each media kind to the chat of Alice and Bob, all sent by Bob. The bytes are
 * stored as uploads first, and the message then carries the resulting url and size along with
 * details given by hand. The users must exist already, since they are looked up by name.
 */
#include "tools/devserver/DemoData.h"
#include "tools/devserver/Files.h"
#include "tools/devserver/Uploads.h"

namespace jorvex::devserver {
namespace {

// Works on its own copy of the details, so the caller's object stays as it was; "url" and "size"
// are set here.
QJsonObject hosted(Backend& backend, const QString& folder, const QString& name, const QByteArray& bytes,
                   QJsonObject details)
{
    details["url"] = storeUpload(backend, folder, name, bytes);
    details["size"] = bytes.size();
    return details;
}

QJsonObject hostedAsset(Backend& backend, const QString& folder, const QString& name,
                        const QJsonObject& details = {})
{
    // The path begins with a colon, so the bytes come from the resources built into the program,
    // not from the disk.
    return hosted(backend, folder, name, readFile(":/assets/demo/" + name), details);
}

} // namespace

void addDemoMedia(Backend& backend)
{
    const auto bob = backend.accounts().named("bob").uuid;
    auto& chat = backend.chats().direct(backend.accounts().named("alice").uuid, bob);
    int minutesAgo = 6;
    const auto send = [&](int type, const QJsonObject& content) {
        // Each message is a minute newer than the one before: the five calls below are dated 6, 5,
        // 4, 3 and 2 minutes ago. That places them after the last line of the demo chat, which is
        // 11 minutes old.
        chat.append({.senderId = bob,
                     .type = type,
                     .content = content,
                     .createdAt = now().addSecs(-60 * minutesAgo--)});
    };

    const QByteArray packingList =
        "Water, 2 l\nRain jacket\nBread (Bob)\nOranges (Carol)\nThe new lens (Alice)\n";
    // Uploads the cover before the video itself and keeps only its url.
    const QJsonObject video{{"width", 640},
                            {"height", 400},
                            {"duration", 8000},
                            {"thumbnail", hostedAsset(backend, "images", "cover.jpg").value("url")}};
    // The name shown to the reader is the one in the details; "list.txt" serves only for the
    // upload.
    send(messageType::file,
         {{"file", hosted(backend, "files", "list.txt", packingList, {{"name", "Packing list.txt"}})}});
    send(messageType::voice, {{"voice", hostedAsset(backend, "voices", "voice.m4a", {{"duration", 4000}})}});
    send(messageType::video, {{"media", hostedAsset(backend, "videos", "video.mp4", video)}});
    send(messageType::image,
         {{"media", hostedAsset(backend, "images", "bounce.gif", {{"width", 200}, {"height", 200}})}});
    send(messageType::image,
         {{"text", "The ridge at sunrise"},
          {"media", hostedAsset(backend, "images", "photo.jpg", {{"width", 1280}, {"height", 800}})}});
    // Bob has read what he sent. Alice's position stays, so the messages are unread for her.
    chat.member(bob).readSeq = chat.lastSeq();
}

} // namespace jorvex::devserver
