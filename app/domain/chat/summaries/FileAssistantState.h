#pragma once

#include "core/utils/Json.h"

namespace jorvex {

enum class AssistantMedia { image, video, file };

/// The kind of a file, by the extension of its name.
AssistantMedia assistantMedia(const QString& name);

/// The newest item of the file assistant or of the self chat.
struct FileAssistantLatest {
    qint64 id = 0;
    QDateTime createdAt;
    QString preview;
    /// It was sent from this device.
    bool mine = false;

    static FileAssistantLatest fromJson(const Json& json);
};

struct FileAssistantState {
    std::optional<FileAssistantLatest> latest;
    int unreadCount = 0;
    /// The user has read the items up to this one.
    qint64 readId = 0;

    static FileAssistantState fromJson(const Json& json);
    std::optional<qint64> latestId() const { return latest ? std::optional(latest->id) : std::nullopt; }
};

} // namespace jorvex
