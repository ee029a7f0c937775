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
    /// The upload that holds the file's bytes, and their count.
    QString path;
    qint64 size = 0;
    /// The sender's id for the item: another upload under it is the same item.
    QString requestId;
    STORED_FIELDS(id, deviceId, text, name, createdAt, path, size, requestId)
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

/// Numbers, dates and stores an item, tells the user's devices, and returns its id. An item whose request id
/// the box already holds is that one: it is neither stored nor announced again.
qint64 addAssistantItem(Backend& backend, const QString& userId, const QString& kind, AssistantItem item);

/// An item as its owner's device sees it.
QJsonObject assistantItemJson(const AssistantItem& item, const QString& deviceId);

/// The box that a chunked upload's "target" names: "assistant" or "self-chat"; empty for any other.
QString assistantKindOfTarget(const QString& target);

} // namespace jorvex::devserver
