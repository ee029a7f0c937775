/*
 * Puts the index of an MP4 file in front of its media data without writing a second file.
 * trailingIndex finds the two boxes, Relocation corrects the chunk offsets in a copy of the index,
 * and fastStartBody joins the start of the file, that copy and the media data. Just the index is
 * loaded; the media data stays a range of the file. If a step meets something it does not know,
 * the file is sent in its own order.
 */
#include "core/services/media/upload/Mp4UploadStream.h"

#include "core/async/Await.h"
#include "core/services/media/MediaError.h"

#include <QtEndian>

namespace jorvex {
namespace {

constexpr qint64 headerSize = 8;
// Box size and type, then four bytes of version and flags and four for the number of entries.
constexpr qint64 tableHeaderSize = 16;
constexpr qint64 largestIndex = 4 * MiB;
constexpr int mostTopLevelBoxes = 16;

struct Box {
    qint64 offset = 0;
    qint64 size = 0;
    QByteArray type;

    qint64 end() const { return offset + size; }
};

/// Nothing for a box that is cut short, or has a 64-bit or an open-ended size.
std::optional<Box> boxAt(const QByteArray& header, qint64 offset, qint64 limit)
{
    if (header.size() < headerSize)
        return std::nullopt;
    const Box box{offset, qFromBigEndian<quint32>(header.constData()), header.mid(4, 4)};
    // The sizes 0 and 1, which mark open-ended and 64-bit boxes, fall below the minimum of 8. That
    // minimum also makes each loop over boxes advance.
    return box.size >= headerSize && box.end() <= limit ? std::optional(box) : std::nullopt;
}

/// Anything unknown might hold offsets that would not be moved, so only these boxes are tolerated.
struct ContainerRule {
    QByteArrayList required;
    QByteArrayList permitted;
};

const QHash<QByteArray, ContainerRule>& containerRules()
{
    static const QHash<QByteArray, ContainerRule> rules{
        {"moov", {{"trak"}, {"mvhd", "udta"}}},
        {"trak", {{"mdia"}, {"tkhd", "edts", "udta", "tref"}}},
        {"mdia", {{"minf"}, {"mdhd", "hdlr", "elng"}}},
        {"minf", {{"stbl"}, {"vmhd", "smhd", "dinf", "hdlr"}}},
        {"stbl",
         {{"stco", "co64"},
          {"stsd", "stts", "ctts", "stss", "stsc", "stsz", "stz2", "sdtp", "sgpd", "sbgp"}}},
    };
    return rules;
}

/// Moves every chunk offset of an index by the size of that index.
class Relocation {
public:
    Relocation(QByteArray& moov, const Box& mdat) : moov_(moov), mdat_(mdat) {}

    // Changes the buffer in place. After a false result some entries may have been moved and
    // others not, so the buffer must then be thrown away, as fastStartBody does.
    bool relocate(const Box& box)
    {
        if (box.type == "stco")
            return shiftTable<quint32>(box);
        return box.type == "co64" ? shiftTable<quint64>(box) : walk(box);
    }

private:
    bool walk(const Box& container)
    {
        // The lookup finds a rule for each container that gets here, since walk descends into
        // required children alone and the tables among them are handled by relocate.
        const auto rule = containerRules().value(container.type);
        int found = 0;
        for (auto position = container.offset + headerSize; position < container.end();) {
            const auto child = boxAt(moov_.mid(position, headerSize), position, container.end());
            if (!child)
                return false;
            const bool isRequired = rule.required.contains(child->type);
            if (isRequired ? !relocate(*child)
                           : child->type != "free" && !rule.permitted.contains(child->type))
                return false;
            found += isRequired;
            position = child->end();
        }
        // A movie may have several tracks, but the other containers need exactly one required
        // child. An stbl with both stco and co64 is therefore refused.
        return container.type == "moov" ? found >= 1 : found == 1;
    }

    template <class Entry>
    bool shiftTable(const Box& table)
    {
        if (table.size < tableHeaderSize)
            return false;
        char* start = moov_.data() + table.offset;
        const qint64 count = qFromBigEndian<quint32>(start + 12);
        const bool hasVersionOrFlags = qFromBigEndian<quint32>(start + 8) != 0;
        // The table must be filled exactly by its entries: three 32-bit offsets need 16 + 3 * 4 =
        // 28 bytes. This also keeps the loop below inside the box, whose end boxAt has checked
        // against its container.
        if (hasVersionOrFlags || count == 0 || tableHeaderSize + count * qint64(sizeof(Entry)) != table.size)
            return false;

        for (char* entry = start + tableHeaderSize; entry < start + table.size; entry += sizeof(Entry)) {
            const quint64 offset = qFromBigEndian<Entry>(entry);
            // The index is inserted ahead of the media data, which moves back by the size of the
            // index. With mdat at 40, 1000 bytes long, and an index of 200 bytes, offsets from 48
            // to 1039 are accepted, and 48 becomes 248. An offset outside the media data would
            // point to something that does not move by that amount, and a sum too large for the
            // entry would wrap around.
            const quint64 shifted = offset + moov_.size();
            if (offset < quint64(mdat_.offset + headerSize) || offset >= quint64(mdat_.end()) ||
                shifted > std::numeric_limits<Entry>::max())
                return false;
            qToBigEndian(Entry(shifted), entry);
        }
        return true;
    }

    QByteArray& moov_;
    // Its offset counts from the start of the file, while the boxes handled by walk count from the
    // start of the index.
    Box mdat_;
};

/// The media data and the index of a file laid out as ftyp, padding, mdat, moov.
std::optional<std::pair<Box, Box>> trailingIndex(QFile& file, qint64 length)
{
    std::optional<Box> mdat;
    qint64 offset = 0;
    for (int count = 0; count < mostTopLevelBoxes && file.seek(offset); ++count) {
        const auto box = boxAt(file.read(headerSize), offset, length);
        if (!box)
            break;
        if (mdat) {
            // The index has to follow the media data directly and end with the file, because the
            // new order is put together from these parts and would lose anything between or after
            // them.
            if (box->type == "moov" && box->end() == length && box->size <= largestIndex)
                return std::pair(*mdat, *box);
            break;
        }
        // The first box must be ftyp. An index that comes before the media data ends the search
        // here, since such a file needs no change.
        if (offset > 0 && box->type == "mdat")
            mdat = box;
        else if (offset == 0 ? box->type != "ftyp" : box->type != "free" && box->type != "wide")
            break;
        offset = box->end();
    }
    return std::nullopt;
}

UploadBody fastStartBody(const QString& path, qint64 length)
{
    QFile file(path);
    if (const auto layout = file.open(QIODevice::ReadOnly) ? trailingIndex(file, length) : std::nullopt) {
        const auto& [mdat, moov] = *layout;
        auto index = file.seek(moov.offset) ? file.read(moov.size) : QByteArray();
        // A short read, as from a file cut off in the meantime, fails the size check. The box is
        // given offset 0 because the buffer begins with the index itself.
        if (index.size() == moov.size && Relocation(index, mdat).relocate({0, moov.size, moov.type}))
            return UploadBody(path).addRange(0, mdat.offset).addBytes(index).addRange(mdat.offset, mdat.size);
    }
    return UploadBody::wholeFile(path, length);
}

} // namespace

Task<UploadBody> mp4UploadStream(QString path, qint64 fileLength)
{
    return inBackground([path, fileLength] { return fastStartBody(path, fileLength); });
}

} // namespace jorvex
