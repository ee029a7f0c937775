#pragma once

#include <QSslConfiguration>

namespace jorvex::devserver {

/// The TLS identity of a loopback server. It is read from the two files, or generated into them when they
/// are missing, damaged or expired. The certificate is self-signed, so clients trust the file itself.
QSslConfiguration loopbackIdentity(const QString& certificateFile, const QString& keyFile);

} // namespace jorvex::devserver
