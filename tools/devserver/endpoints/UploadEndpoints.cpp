/*
 * Stores uploaded files, either whole in one request or in chunks that a client can resume. An
 * UploadKind gives each route its folder, size limit and accepted media type. Chunks are tied
 * together by a Transfer, found by user and request id, which holds the path and the progress; the
 * file's url is given out once the last byte is in. Both ways share the checks on size and chat
 * membership.
 */
#include "tools/devserver/Routes.h"
#include "tools/devserver/Uploads.h"
#include "tools/devserver/model/Assistant.h"

#include <QMimeDatabase>

namespace jorvex::devserver {
namespace {

constexpr qint64 mebibyte = 1024 * 1024;

using Form = QMap<QString, FormPart>;

// Handlers keep a reference to their kind, so a kind must live as long as the routes do, as the
// constants below do.
struct UploadKind {
    const char* folder;
    /// The setting that holds the largest size, in MiB.
    const char* limit;
    /// How the media type of the content must begin.
    const char* mediaType = "";
};

constexpr UploadKind avatars{"avatars", "max_image_size", "image/"};
constexpr UploadKind images{"images", "max_image_size", "image/"};
// With no media type given the prefix is empty, and every type begins with that, so any content is
// accepted.
constexpr UploadKind videos{"videos", "max_video_size"};
constexpr UploadKind voices{"voices", "max_voice_size"};
constexpr UploadKind files{"files", "max_file_size"};
constexpr UploadKind desktopFiles{"files", "desktop_max_file_size"};

struct Transfer {
    QString path;
    qint64 size = 0;
    // Where the next chunk is expected; an offset beyond it would leave a gap.
    qint64 received = 0;
};

/// The chunked uploads of this run, by user and request id.
struct Transfers {
    static constexpr auto section = "transfers";
    QMap<QString, Transfer> all;
};

void checkSize(Request& request, const UploadKind& kind, qint64 size)
{
    require(size > 0, {400, "文件为空"});
    // A setting of 10 allows 10485760 bytes. A missing setting reads as 0, so every file is then
    // too large.
    require(size <= request.backend.settings().value(kind.limit).toInteger() * mebibyte, {413, "文件过大"});
}

/// What users send to themselves lies apart. Only its members can upload for a chat.
QString folderFor(Request& request, const Form& form, const UploadKind& kind)
{
    // Two targets mark a file as the user's own, and so does a chat with oneself. A chat that is
    // named is checked for membership whatever the target says.
    const auto target = form["target"].bytes;
    bool isOwn = target == "self-chat" || target == "assistant";
    if (form.contains("chat_id")) {
        auto& chat = request.backend.chats().chat(form["chat_id"].bytes);
        chat.member(request.userId());
        isOwn = isOwn || chat.isSelf();
    }
    return QString(isOwn ? "self/" : "") + kind.folder;
}

Routes::Handler wholeUpload(const UploadKind& kind)
{
    return [&kind](Request& request) {
        const auto form = request.form();
        const auto file = form["file"];
        checkSize(request, kind, file.bytes.size());
        // The type is detected from the bytes, not from the file name, so renaming a file does not
        // get it past the check.
        require(QMimeDatabase().mimeTypeForData(file.bytes).name().startsWith(kind.mediaType),
                {400, "不支持的文件类型"});
        const auto path =
            storeUpload(request.backend, folderFor(request, form, kind), file.fileName, file.bytes);
        return QJsonObject{{"url", path}, {"size", file.bytes.size()}};
    };
}

void writeChunk(const QString& fileName, qint64 offset, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(fileName).path());
    QFile file(fileName);
    // ReadWrite keeps what is already in the file; WriteOnly alone would truncate it and lose the
    // earlier chunks.
    require(file.open(QIODevice::ReadWrite) && file.seek(offset) && file.write(bytes) == bytes.size() &&
                file.flush(),
            {500, "保存文件失败"});
}

/// A chunk whose answer was lost may come again; one that leaves a gap is refused.
Routes::Handler chunkedUpload(const UploadKind& kind)
{
    return [&kind](Request& request) {
        const auto form = request.form();
        const auto chunk = form["file"];
        // Missing or unreadable numbers become 0: such a size is refused as an empty file, and
        // such an offset means the start.
        const auto size = form["size"].bytes.toLongLong();
        const auto offset = form["offset"].bytes.toLongLong();
        checkSize(request, kind, size);
        require(!form["request_id"].bytes.isEmpty() && !chunk.bytes.isEmpty());
        // With a size of 10 and a chunk of 4 bytes the offset may be at most 6. Subtracting from
        // the checked size avoids a sum with the client's offset, which could overflow.
        require(offset >= 0 && offset <= size - chunk.bytes.size());

        const auto folder = folderFor(request, form, kind);
        // A new key creates an empty transfer of size 0. As checkSize has refused 0, a first chunk
        // always differs from it and starts the transfer below.
        auto& transfer =
            request.backend.state<Transfers>().all[request.userId() + '/' + form["request_id"].bytes];
        // Offset 0 with another size starts over under a new path; with the same size it writes
        // again to the file already begun.
        if (offset == 0 && transfer.size != size)
            transfer = {newUploadPath(folder, chunk.fileName), size};
        // With 4 bytes received, offsets 0 to 4 are accepted and 6 is refused, as is a size that
        // differs from the one the transfer began with.
        require(transfer.size == size && offset <= transfer.received, {409, "上传进度不一致"});

        // The progress moves only after the write, so a chunk that could not be saved can be sent
        // again.
        writeChunk(uploadFile(request.backend, transfer.path), offset, chunk.bytes);
        // A repeated earlier chunk sets the progress back to its own end: after 12 bytes, a chunk
        // of 4 at offset 4 gives 8, and the client goes on from there.
        transfer.received = offset + chunk.bytes.size();
        QJsonObject answer{{"next", transfer.received}};
        if (transfer.received == size) {
            answer["url"] = transfer.path;
            // A file sent to one's own devices becomes an item of that box once its last chunk is in.
            if (const auto box = assistantKindOfTarget(form["target"].bytes); !box.isEmpty()) {
                const AssistantItem item{.deviceId = request.session().device.id,
                                         .name = chunk.fileName.trimmed(),
                                         .path = transfer.path,
                                         .size = size,
                                         .requestId = form["request_id"].bytes};
                answer["id"] = addAssistantItem(request.backend, request.userId(), box, item);
            }
        }
        return answer;
    };
}

} // namespace

void addUploadEndpoints(Routes& routes)
{
    routes.post("/upload/avatar", wholeUpload(avatars));
    routes.post("/upload/image", wholeUpload(images));
    // Whole and chunked videos share one kind and so one limit, while desktop chunks have a limit
    // of their own but the same folder as files.
    routes.post("/upload/video", wholeUpload(videos));
    routes.post("/upload/voice", wholeUpload(voices));
    routes.post("/upload/file", wholeUpload(files));
    routes.post("/upload/video-chunk", chunkedUpload(videos));
    routes.post("/upload/desktop-chunk", chunkedUpload(desktopFiles));
}

} // namespace jorvex::devserver
