#pragma once

#include "tools/devserver/Backend.h"

namespace jorvex::devserver {

/// A note, or a file, that a user sent to their own devices.
struct AssistantItem {
    qint64 id = 0;
    /// The device that sent it.
    QString deviceId;
    QString text;
    /// The file's name; empty for a note.
    QString name;
    QDateTime createdAt;
    STORED_FIELDS(id, deviceId, text, name, createdAt)
};

/// One user's file assistant or self chat.
struct AssistantBox {
    /// Oldest first.
    QList<AssistantItem> items;
    /// How far each device has read.
    QMap<QString, qint64> readIds;
    STORED_FIELDS(items, readIds)
};

struct Assistants {
    static constexpr auto section = "assistants";
    QMap<QString, AssistantBox> boxes;
    qint64 lastItemId = 0;
    STORED_FIELDS(boxes, lastItemId)

    /// `kind` is the path segment "file-assistant" or "self-chat".
    AssistantBox& box(const QString& userId, const QString& kind) { return boxes[userId + '/' + kind]; }
};

/// Numbers, dates and stores an item, tells the user's devices, and returns its id.
qint64 addAssistantItem(Backend& backend, const QString& userId, const QString& kind, AssistantItem item);

} // namespace jorvex::devserver
