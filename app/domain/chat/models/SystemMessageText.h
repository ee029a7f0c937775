#pragma once

#include <QString>

#include <functional>

// The server writes system messages as JSON objects or as finished Simplified Chinese sentences. These
// functions turn both into one line in the interface language.
namespace jorvex {

/// Who reads a system line: the line speaks of the reader as "you", and of others by the names that the
/// reader gave them.
struct SystemLineReader {
    QString userId;
    /// The message's sender, whom the server's own sentences about a claim, a payment or a new chat name.
    QString senderId;
    /// The remark that the reader gave a user, empty for none.
    std::function<QString(const QString& userId)> remarkOf;
};

/// The text of a system message's content, as its reader reads it.
QString resolveSystemLine(const QString& content, const SystemLineReader& reader);

/// The text of a system message's content. One about the current user addresses that user directly.
QString resolveSystemMessageText(const QString& content, const QString& currentUserId = {});

/// The text of a last-message preview that the server made; empty for a blank one.
QString resolveServerPreviewText(const QString& text, const QString& currentUserId = {});

bool looksLikeServerSystemPreviewText(const QString& text);

} // namespace jorvex
