#pragma once

#include "core/utils/Json.h"
#include "core/utils/QrPayload.h"

#include <QStringList>
#include <QUrl>

#include <optional>

namespace jorvex {

/// What the codes found in one picture mean to the scanner: the first code with any text decides.
struct ScannedCode {
    enum class Kind {
        /// The picture holds no code.
        none,
        /// One code, but not one of ours, or one whose id cannot name anything.
        unrecognised,
        /// One of our codes; `payload` holds its kind and id.
        code,
        /// The product's own download address, held in `address`.
        download,
    };

    Kind kind = Kind::none;
    ZunaroQrPayload payload{};
    QUrl address{};

    bool operator==(const ScannedCode&) const = default;
};

/// Longer texts are refused before they are parsed; none of our codes comes near it.
inline constexpr qsizetype maxScannedTextLength = 1024;
/// The longest id that a code may carry.
inline constexpr qsizetype maxScannedIdLength = 128;

/// Reads the decoded texts of a picture, in the order found, by the first one that is not blank. A text that
/// is the product's download address, as it stands, is that address; any other web address is no code of
/// ours. An id of "." or "..", or with control characters, is refused, so that a code can never steer a
/// request's path.
ScannedCode readScannedCode(const QStringList& texts, const std::optional<QUrl>& downloadAddress);

/// The person behind a scanned user code, as the server describes them.
struct ScannedUser {
    QString id;
    QString name;
    QString username;
    /// A full address, or empty.
    QString avatarUrl;
    QString bio;

    bool operator==(const ScannedUser&) const = default;
};

/// Reads the server's record of a user. The name is the nickname, else the username, else "User"; a name
/// that the server sends empty stays empty.
ScannedUser scannedUser(const Json& user);

} // namespace jorvex
