#pragma once

#include <QString>

#include <functional>
#include <stdexcept>

namespace jorvex {

/// Why a media read or an upload stopped. The text is for the log and never holds an address.
class MediaError : public std::runtime_error {
public:
    enum class Kind {
        /// The media session has ended, or there is none.
        session,
        cancelled,
        /// No answer, a broken connection or a body that is not what was announced.
        transfer,
        /// An HTTP status that the request does not accept; see status().
        refused,
        /// A local file is missing, unreadable, unwritable or has changed.
        file,
        /// The content or the address is empty, too large or of an unsupported kind.
        format,
    };

    MediaError(Kind kind, const QString& text, int status = 0)
        : std::runtime_error(text.toStdString()), kind_(kind), status_(status)
    {
    }

    static MediaError sessionExpired() { return {Kind::session, "Media session expired"}; }
    /// A local file that could not be written because its disk had no room for it.
    static MediaError diskFull(const QString& text)
    {
        MediaError error(Kind::file, text);
        error.isDiskFull_ = true;
        return error;
    }

    Kind kind() const { return kind_; }
    int status() const { return status_; }
    bool isDiskFull() const { return isDiskFull_; }

private:
    Kind kind_;
    int status_;
    bool isDiskFull_ = false;
};

/// Told the bytes done and the bytes in all; the latter is -1 when unknown.
using ByteProgress = std::function<void(qint64 done, qint64 total)>;

inline constexpr qint64 KiB = 1024;
inline constexpr qint64 MiB = 1024 * KiB;
inline constexpr qint64 GiB = 1024 * MiB;

} // namespace jorvex
