#pragma once

#include "core/network/ApiClient.h"
#include "core/services/media/MediaError.h"
#include "support/server/ServerTest.h"

namespace jorvex {

QByteArray encodedPicture(QSize size, QColor color, const char* format = "png");
/// Bytes that do not compress, the same for the same count.
QByteArray noiseBytes(qint64 count);
QByteArray contentOf(const QString& path);
/// The names in the client's temporary folder.
QStringList temporaryFiles();

/// The text of the exception that the task ends with; empty when it succeeds. A task that never ends fails
/// the test, rather than passing for one that failed.
template <class T>
QString failureOf(const Task<T>& task)
{
    if (!waitUntil([&] { return task.isDone(); })) {
        ADD_FAILURE() << "the task never ended";
        return "the task never ended";
    }
    try {
        task.result();
        return {};
    } catch (const std::exception& error) {
        return error.what();
    }
}

/// A client that holds Alice's token, without the rest of a session.
class MediaTest : public ServerTest {
protected:
    MediaTest() { become("alice"); }

    void become(const QString& username);
    ApiClient& api() { return apiClientProvider(); }

    /// Puts an upload on the server, as another user would have, and returns its path.
    QString hosted(const QString& folder, const QString& name, const QByteArray& bytes);
    /// What the server holds under a path or an address.
    QByteArray storedAt(const QString& reference);
    QString scratchFile(const QString& name, const QByteArray& bytes) const;
    QList<devserver::HttpRequest> downloads() const { return server.requests("GET /uploads/*"); }
};

} // namespace jorvex
