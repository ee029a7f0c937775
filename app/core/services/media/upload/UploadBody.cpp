/*
 * Describes an upload as a list of pieces and reads them as one continuous device. Positions in
 * the upload are mapped to pieces in slice, which readData uses for each read. A stream has its
 * own copy of the description and its own file handle, so several can be open at once and none
 * depends on the body it came from.
 */
#include "core/services/media/upload/UploadBody.h"

namespace jorvex {

class UploadBody::Stream : public QIODevice {
public:
    explicit Stream(const UploadBody& body) : body_(body), file_(body.path_) {}

    bool open(OpenMode mode) override
    {
        // Pieces in memory cannot shrink, so just the file ranges are checked against its present
        // size.
        const auto isInFile = [this](const Piece& piece) {
            return piece.memory || piece.offset + piece.length <= file_.size();
        };
        return file_.open(ReadOnly | Unbuffered) && std::ranges::all_of(body_.pieces_, isInFile) &&
               QIODevice::open(mode | Unbuffered);
    }

    qint64 size() const override { return body_.size(); }

protected:
    qint64 readData(char* data, qint64 room) override
    {
        qint64 done = 0;
        // The slice ends with the body, so the last read may return less than was asked for, and a
        // read at the end gives 0.
        for (const auto& piece : body_.slice(pos(), room).pieces_) {
            // A short read from the file fails the whole call: the size has been announced, and
            // the bytes after the gap would land in the wrong place.
            if (piece.memory)
                std::copy_n(piece.memory->constData() + piece.offset, piece.length, data + done);
            else if (!file_.seek(piece.offset) || file_.read(data + done, piece.length) != piece.length)
                return -1;
            done += piece.length;
        }
        return done;
    }

    qint64 writeData(const char*, qint64) override { return -1; }

private:
    UploadBody body_;
    QFile file_;
};

UploadBody UploadBody::wholeFile(const QString& path, qint64 length)
{
    return UploadBody(path).addRange(0, length);
}

UploadBody& UploadBody::addRange(qint64 offset, qint64 length)
{
    pieces_.append({offset, length});
    return *this;
}

UploadBody& UploadBody::addBytes(const QByteArray& bytes)
{
    pieces_.append({0, bytes.size(), bytes});
    return *this;
}

qint64 UploadBody::size() const
{
    qint64 size = 0;
    for (const auto& piece : pieces_)
        size += piece.length;
    return size;
}

UploadBody UploadBody::slice(qint64 offset, qint64 length) const
{
    UploadBody part(path_);
    qint64 pieceStart = 0;
    for (const auto& piece : pieces_) {
        // Cuts the overlap of the wanted range with each piece. With 40 bytes of file followed by
        // 200 in memory, slice(30, 20) gives 10 file bytes from 30 and the first 10 from memory.
        // Pieces without overlap are left out, and a range past the end is shortened.
        const auto from = std::max(offset, pieceStart);
        const auto to = std::min(offset + length, pieceStart + piece.length);
        if (from < to)
            part.pieces_.append({piece.offset + from - pieceStart, to - from, piece.memory});
        pieceStart += piece.length;
    }
    return part;
}

std::unique_ptr<QIODevice> UploadBody::open() const
{
    auto stream = std::make_unique<Stream>(*this);
    return stream->open(QIODevice::ReadOnly) ? std::move(stream) : nullptr;
}

void UploadBody::addTo(FormData& form, const QString& fileName, const QString& contentType) const
{
    // The form gets a function, not an open device, so the file is opened when the function is
    // called, and each call starts a fresh stream.
    form.addDevice("file", [body = *this] { return body.open(); }, fileName, contentType);
}

FormData chatForm(const QString& chatId)
{
    FormData form;
    if (!chatId.isEmpty())
        form.addField("chat_id", chatId);
    return form;
}

} // namespace jorvex
