/*
 * Makes pictures and bytes for media tests and reaches the development server's stored uploads
 * directly, without going through its HTTP interface. become() gives the client a token and an
 * account without the sign-in form.
 */
#include "support/media/MediaTest.h"

#include "core/utils/Directories.h"
#include "tools/devserver/Files.h"
#include "tools/devserver/Uploads.h"

#include <QBuffer>
#include <QRandomGenerator>

namespace jorvex {

QByteArray encodedPicture(QSize size, QColor color, const char* format)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    QBuffer buffer;
    image.save(&buffer, format);
    return buffer.data();
}

QByteArray noiseBytes(qint64 count)
{
    // One word more than count / 4 covers any remainder: 10 bytes take 3 words, and the first 10
    // of their 12 bytes are returned.
    QList<quint32> words(count / 4 + 1);
    QRandomGenerator(quint32(count)).fillRange(words.data(), words.size());
    return {reinterpret_cast<const char*>(words.constData()), count};
}

QByteArray contentOf(const QString& path)
{
    return devserver::readFile(path);
}

QStringList temporaryFiles()
{
    return QDir(appTempDirectory()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
}

void MediaTest::become(const QString& username)
{
    // The token comes first, so that a request started by the account change already carries the
    // new user's.
    api().setToken(server.issueToken(username));
    await(appContainer().setAccount(server.userId(username)));
}

QString MediaTest::hosted(const QString& folder, const QString& name, const QByteArray& bytes)
{
    return devserver::storeUpload(server.backend(), folder, name, bytes);
}

QByteArray MediaTest::storedAt(const QString& reference)
{
    // Only the path is used, so a full address and a bare path lead to the same file.
    return contentOf(devserver::uploadFile(server.backend(), QUrl(reference).path()));
}

QString MediaTest::scratchFile(const QString& name, const QByteArray& bytes) const
{
    devserver::writeFile(scratchPath(name), bytes);
    return scratchPath(name);
}

} // namespace jorvex
