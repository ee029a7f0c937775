#pragma once

#include <QUrl>

namespace jorvex {

/// What is known of a file that is about to be sent or fetched; any of it may be empty.
struct FileIdentity {
    QString fileName;
    QUrl address;
    QString contentType;
};

/// Whether the file is an Android installation package, which is neither sent nor downloaded.
bool isBlockedExecutableDownload(const FileIdentity& file);

} // namespace jorvex
