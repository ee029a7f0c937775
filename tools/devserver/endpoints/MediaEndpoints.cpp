/*
 * Serves uploaded files, with narrower variants of pictures, and issues tokens that open a single
 * file. The download route itself lets anyone in, so checkAccess decides for each request: a file
 * in a private folder needs a live ticket or a session. ticketsFor makes the issuing handler for
 * one folder, and the tickets it stores are what checkAccess looks up.
 */
#include "tools/devserver/DemoData.h"
#include "tools/devserver/Files.h"
#include "tools/devserver/Routes.h"
#include "tools/devserver/Uploads.h"

#include <QBuffer>
#include <QImageReader>
#include <QMimeDatabase>

namespace jorvex::devserver {
namespace {

constexpr qint64 ticketLifeSeconds = 3600;

const Refusal notFound{404, QStringLiteral("文件不存在")};

struct Ticket {
    QString path;
    QDateTime expiresAt;
};

/// By token; each lets anybody read one upload for a while.
struct Tickets {
    static constexpr auto section = "media_tickets";
    QMap<QString, Ticket> all;
};

bool isPrivate(const QString& path)
{
    // The folder decides: "/uploads/images/a.png" is private, "/uploads/a.png" is not. The same
    // test later picks the caching header.
    static const QRegularExpression privateFolder("^/uploads/(self/|images/|videos/|voices/|files/)");
    return path.contains(privateFolder);
}

/// Names cannot be guessed, so any signed-in user who knows one may read it.
void checkAccess(Request& request, const QString& path)
{
    const bool isLegacy = request.backend.settings().value("media_access_mode") == "legacy_public";
    // An unknown token yields an empty ticket, whose path cannot equal one that begins with
    // "/uploads/". A ticket for one file does not open another.
    const auto ticket = request.backend.state<Tickets>().all.value(request.query("token"));
    const bool hasTicket = ticket.path == path && ticket.expiresAt > now();
    // Called for its refusal, not its result: this is where a caller who is not signed in is
    // turned away.
    if (isPrivate(path) && !isLegacy && !hasTicket)
        request.session();
}

/// The original when it is no picture, or no wider than asked.
QByteArray narrowed(QByteArray bytes, int width)
{
    QBuffer source(&bytes);
    QImageReader reader(&source);
    // Applies the stored orientation before the width is compared, so a photo taken upright is
    // measured as it is seen.
    reader.setAutoTransform(true);
    const auto format = reader.format();
    const auto image = reader.read();

    QBuffer variant;
    variant.open(QIODevice::WriteOnly);
    // For a width of 480, a picture 1200 wide is scaled and one 300 wide stays as it is. A file
    // that cannot be read as a picture has width 0, so it too falls back to the original bytes.
    const bool made =
        image.width() > width && image.scaledToWidth(width, Qt::SmoothTransformation).save(&variant, format);
    return made ? variant.data() : bytes;
}

Response download(Request& request)
{
    const auto path = "/uploads/" + request.param("name");
    checkAccess(request, path);
    const QFileInfo file(uploadFile(request.backend, path));
    require(file.isFile(), notFound);
    const auto width = request.queryInteger("w");
    require(width == 0 || width == 480 || width == 1280);

    // The width is part of the tag because each variant has other bytes: the same file with w=0
    // and w=480 must not pass for the same content.
    const auto tag = QString("\"%1-%2-%3\"")
                         .arg(file.lastModified().toMSecsSinceEpoch())
                         .arg(file.size())
                         .arg(width)
                         .toLatin1();
    auto response = Response::raw(304, {});
    if (request.header("If-None-Match") != tag) {
        // The client holds part of an older version, so the range is dropped and it gets the whole
        // file instead of a piece that does not fit. Without the header the range stays.
        if (request.headers.value("if-range", tag) != tag)
            request.headers.remove("range");
        const auto bytes = readFile(file.filePath());
        const auto type = QMimeDatabase().mimeTypeForFile(file, QMimeDatabase::MatchExtension).name();
        response = Response::ranged(request, width ? narrowed(bytes, int(width)) : bytes, type.toLatin1());
    }
    response.headers["ETag"] = tag;
    // With no-cache a stored private copy must be checked here before each reuse, so checkAccess
    // runs again; an unchanged file then costs only a 304.
    response.headers["Cache-Control"] = isPrivate(path) ? "private, no-cache" : "public, max-age=86400";
    return response;
}

Routes::Handler ticketsFor(const QString& folder)
{
    return [folder](Request& request) {
        const auto path = request.requiredText("path");
        // The prefix alone is not enough: "/uploads/self/../images/a.png" begins with the folder
        // but leaves it.
        require(path.startsWith(folder) && !path.contains(".."));
        require(QFileInfo(uploadFile(request.backend, path)).isFile(), notFound);

        const auto token = QUuid::createUuid().toString(QUuid::Id128);
        request.backend.state<Tickets>().all[token] = {path, now().addSecs(ticketLifeSeconds)};
        return QJsonObject{{"url", path + "?token=" + token}};
    };
}

} // namespace

void addMediaEndpoints(Routes& routes)
{
    routes.getAtRoot("/uploads/*name", download, Access::anyone);
    // There is no replica host here, so pictures get no tickets.
    routes.post("/message/media-delivery", ticketsFor("/uploads/videos/"));
    routes.post("/message/self-media-token", ticketsFor("/uploads/self/"));
    routes.demo(addDemoMedia);
}

} // namespace jorvex::devserver
