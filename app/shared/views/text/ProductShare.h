#pragma once

#include <QUrl>

#include <optional>

namespace jorvex {

/// The product's web site, for texts that invite others; nothing unless it is a plain https address.
std::optional<QUrl> productDownloadUri();

/// Hands a text to the user's mail program, the one way of sharing that every desktop has.
void shareProductText(const QString& text);

} // namespace jorvex
