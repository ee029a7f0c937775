#pragma once

#include "core/async/Task.h"
#include "core/network/ServerMessages.h"
#include "core/router/Address.h"
#include "core/services/api/Chat.h"
#include "core/state/Family.h"
#include "domain/chat/list/ChatEntries.h"

#include <QObject>

namespace jorvex {

/// What a group's or channel's profile knows of the room: its detail as the shared entry holds it (the last
/// one seen stands in while it reloads), the viewer's role in it, and its inbox row's pin and mute. The page
/// holds no copy of the chat; after a change it invalidates the entry and shows what the server reports.
class RoomDetail : public QObject {
    Q_OBJECT

public:
    RoomDetail(QString chatId, QObject* parent);

    const QString& chatId() const { return chatId_; }
    /// The loaded detail, else the last one seen; none while nothing came.
    const std::optional<Chat>& chat() const { return shown_; }
    ChatRole role() const { return shown_ ? shown_->myRole : ChatRole::none; }
    /// True until the first detail came or failed, while none stands in.
    bool isLoading() const;
    bool hasFailed() const;
    bool hasInboxRow() const;
    bool isPinned() const;
    bool isMuted() const;

    void reload();
    /// Joins or subscribes. True once the viewer is in and the detail is being read again; when the room
    /// wants approval first, the message bar says so in the server's words, else `pending`.
    Task<bool> join(FallbackTexts pending);
    /// Through the inbox row, which shows the change at once and takes it back on a refusal.
    void toggleMute();
    void togglePin();

signals:
    void changed();

private:
    void adopt();

    QString chatId_;
    Lease<ChatDetailEntry> detail_;
    std::optional<Chat> shown_;
};

/// The title of a sheet that asks whether to do something to the named room: "Leave "Team"?",
/// "退出「Team」？".
QString roomQuestion(const QStringList& verb, const QString& name);

/// The conversation of a room that the viewer has just joined, as the profile opens it.
QString joinedRoomChat(const QString& chatId, const QString& name, ChatType type, const QString& avatar);

/// "Group" or "Channel" when the opener gave no usable name.
QString roomFallbackName(const QString& name, ChatType type);

} // namespace jorvex
