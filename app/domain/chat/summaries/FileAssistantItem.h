#pragma once

#include "domain/chat/summaries/FileAssistantState.h"

namespace jorvex {

/// One note or file that the user sent to their own devices.
struct FileAssistantItem {
    /// Larger is newer.
    qint64 id = 0;
    /// Empty for a note.
    QString name;
    QString text;
    qint64 size = 0;
    /// Invalid when the server sent none, or none that parses.
    QDateTime createdAt;
    QString requestId;
    /// Sent from this device.
    bool mine = false;

    static FileAssistantItem fromJson(const Json& json);
    bool isNote() const { return name.trimmed().isEmpty(); }
    bool operator==(const FileAssistantItem&) const = default;
};

/// One page of the list, newest first, and whether older items remain on the server.
struct FileAssistantPage {
    QList<FileAssistantItem> items;
    bool more = false;

    static FileAssistantPage fromJson(const Json& json);
};

/// The loaded items, newest first.
struct FileAssistantList {
    QList<FileAssistantItem> items;
    bool more = false;
    bool operator==(const FileAssistantList&) const = default;
};

/// The list after the newest page came. The page stands for every id from its oldest item up, or for all of
/// them when nothing older remains: what it no longer holds in that range was deleted elsewhere. A page that
/// does not reach the loaded items replaces them, since a gap would lie between.
FileAssistantList mergeNewestPage(const FileAssistantList& list, const FileAssistantPage& page);
/// The list after the page below its oldest item came; the page stands for that range in the same way.
FileAssistantList mergeOlderPage(const FileAssistantList& list, const FileAssistantPage& page);

/// Whether Windows can create a file of this name in a folder: no separators, reserved characters, control
/// characters or device names, and no dot or space at its end.
bool validAssistantName(const QString& name);

/// The time heading above an item, or empty when it needs none: the oldest loaded item has one, and so has an
/// item five minutes or more after the one before it, or on another day. "HH:mm" today, else "M月d日 HH:mm",
/// with "yyyy年" in front for another year.
QString assistantTimeHeading(const QDateTime& time, const std::optional<QDateTime>& previous,
                             const QDateTime& now);

/// The name to upload a picked picture or video under: a picture or video name as it is, otherwise the name
/// with the extension that the media type, or else the file's first bytes, tell.
QString assistantUploadName(const QString& name, const QString& mimeType, const QByteArray& head);
/// Without the dot; empty when the type is none that the file assistant knows.
QString assistantExtensionFromMime(const QString& mimeType);
QString assistantExtensionFromHeader(const QByteArray& head);

/// Whether a document of this name may be handed to the application that the desktop has for its type.
bool canOpenAssistantDocument(const QString& name);

} // namespace jorvex
