#pragma once

#include <QString>

// The server writes system messages as JSON objects or as finished Simplified Chinese sentences. These
// functions turn both into one line in the interface language.
namespace jorvex {

/// The text of a system message's content. One about the current user addresses that user directly.
QString resolveSystemMessageText(const QString& content, const QString& currentUserId = {});

/// The text of a last-message preview that the server made; empty for a blank one.
QString resolveServerPreviewText(const QString& text, const QString& currentUserId = {});

bool looksLikeServerSystemPreviewText(const QString& text);

} // namespace jorvex
