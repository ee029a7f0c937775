/*
 * Holds the server's state and turns changes in it into events for users. Pushes to a chat or to
 * everyone come down to one push() per user, which writes to that user's sockets and then emits
 * pushed(). Opening, closing and forcing out sessions share closeSession(), whose order of steps
 * lets listeners see a session before it vanishes.
 */
#include "tools/devserver/Backend.h"

namespace jorvex::devserver {
namespace {

/// The portal's address is a path, which "/app/settings" serves as one on this server; its blank title leaves
/// the client's own word for it.
struct Settings {
    static constexpr auto section = "settings";
    QJsonObject document{
        {"system_name", "Jorvex"},         {"allow_register", true},
        {"registration_mode", "account"},  {"require_invite_code", false},
        {"require_phone_bind", false},     {"sms_bind_ready", true},
        {"burn_after_read_enabled", true}, {"message_crypto_mode", "plain"},
        {"group_max_members", 200'000},    {"max_image_size", 10},
        {"max_video_size", 100},           {"max_file_size", 100},
        {"desktop_max_file_size", 100},    {"max_voice_size", 20},
        {"revoke_message_minutes", 2},     {"media_access_mode", "private"},
        {"custom_portal_enabled", true},   {"custom_portal_url", "/site"},
        {"custom_portal_title", ""},
    };
    STORED_FIELDS(document)
};

} // namespace

Backend::Backend(const QString& folder) : folder_(folder), store_(folder + "/state.json")
{
    connect(&sockets_, &Sockets::presenceChanged, this, [this](const QString& userId, bool online) {
        // The time is noted on going online as well as offline. The user may be unknown, but the
        // others are told all the same.
        if (auto* user = accounts().findUser(userId))
            user->lastSeen = now();
        pushToEveryone("user_status", {{"user_id", userId}, {"is_online", online}}, userId);
    });
}

QJsonObject& Backend::settings()
{
    // Settings has no name outside this file, so this reference is the way to the document. A
    // change made through it changes the stored state itself.
    return state<Settings>().document;
}

void Backend::push(const QString& userId, const QString& type, const QJsonObject& fields,
                   const QString& exceptSessionId)
{
    const auto event = merged(fields, {{"type", type}});
    if (!withheld_.contains(type)) {
        sockets_.send(frameText(event), [&](const Peer& peer) {
            return peer.userId == userId && peer.sessionId != exceptSessionId;
        });
    }
    // Emitted once per call, even if the type is withheld or the user has no open socket.
    emit pushed(userId, event);
}

void Backend::pushToChat(const Chat& chat, const QString& type, const QJsonObject& fields,
                         const QString& exceptUserId)
{
    const auto addressed = merged(fields, {{"chat_id", chat.uuid}});
    for (const auto& member : chat.members) {
        if (member.userId != exceptUserId)
            push(member.userId, type, addressed);
    }
}

void Backend::pushToEveryone(const QString& type, const QJsonObject& fields, const QString& exceptUserId)
{
    for (const auto& user : accounts().users) {
        if (user.uuid != exceptUserId)
            push(user.uuid, type, fields);
    }
}

Session& Backend::openSession(User& user, const Device& device)
{
    // A device holds one session at a time: signing in again on the same device id ends the
    // earlier one before the new one is added.
    for (const auto* earlier : accounts().sessionsOf(user.uuid)) {
        if (earlier->device.id == device.id)
            closeSession(*earlier);
    }
    auto& session = accounts().addSession(user, device);
    push(user.uuid, "device_sessions_changed");
    return session;
}

void Backend::closeSession(const Session& session)
{
    // The ids are copied because the session passed in is usually an element of the list below,
    // and the reference is dead once remove_if() has erased it.
    const Peer ended{session.userId, session.id};
    sockets_.close([&](const Peer& peer) { return peer.sessionId == ended.sessionId; });
    // Must come before the removal, since listeners get a reference to the session and may still
    // look it up.
    emit sessionEnding(session);
    accounts().sessions.remove_if([&](const Session& other) { return other.id == ended.sessionId; });
    // The ended session's sockets are closed by now, so this reaches the user's remaining devices.
    push(ended.userId, "device_sessions_changed");
}

void Backend::forceLogout(const QList<Session*>& sessions)
{
    for (const auto* session : sessions) {
        // Sent before closing, while the device still has a socket to hear it on. All the user's
        // devices get the event, and "device_ids" tells which one is meant.
        push(session->userId, "force_logout", {{"device_ids", QJsonArray{session->device.id}}});
        closeSession(*session);
    }
}

} // namespace jorvex::devserver
