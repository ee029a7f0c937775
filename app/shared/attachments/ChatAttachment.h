#pragma once

#include "core/services/media/MediaSession.h"

namespace jorvex {

/// An Android application package, which is neither downloaded nor shared.
class BlockedAttachment : public std::runtime_error {
public:
    BlockedAttachment() : std::runtime_error("Application packages are blocked") {}
};

/// A file on the server, and the place of its local copy. The copy of a private one goes with its session.
class ChatAttachment {
public:
    /// Throws BlockedAttachment, or a MediaError when there is no address or no session to read it with.
    ChatAttachment(const QString& reference, const QString& displayName);

    /// Safe to create on any system.
    const QString& name() const { return name_; }
    bool isPrivate() const { return session_ != nullptr; }
    /// Whether the file may be handed to its application. Any other could be a program, and is only revealed.
    bool canOpenOnWindows() const;
    /// Where the local copy belongs, whether or not it is there.
    const QString& file() const { return file_; }

    /// Streams the file to its place, never leaving a part of it there, and yields that path. A private file
    /// is fetched every time, so that a copy is used only while the server still allows it.
    Task<QString> download(HttpTransport& network, ByteProgress progress = {}) const;

private:
    static Task<QString> fetch(HttpTransport* network, ChatAttachment attachment, ByteProgress progress);

    MediaSessionRef session_;
    QUrl uri_;
    QString name_;
    QString file_;
};

/// Deletes the private copies and the unfinished downloads that an earlier run left behind.
void sweepAttachments();

} // namespace jorvex
