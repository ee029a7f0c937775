/*
 * Reads items and pages from JSON, joins new pages to the held list, and derives names, extensions
 * and time headings. Both merges return a new list and take the lower edge of a page from
 * lowestCovered(); they rely on items being sorted from the largest id down. For an upload name
 * the given name counts first, then the media type, then the leading bytes.
 */
#include "domain/chat/summaries/FileAssistantItem.h"

#include <QRegularExpression>

namespace jorvex {
namespace {

/// The range of ids that a page stands for: from its oldest item, or from the start when nothing older
/// remains.
qint64 lowestCovered(const FileAssistantPage& page)
{
    // No id is below the smallest integer, so after a final page the test for older items keeps
    // none of the held ones.
    return page.more && !page.items.isEmpty() ? page.items.last().id : std::numeric_limits<qint64>::min();
}

QString extensionOf(const QString& name)
{
    const auto dot = name.lastIndexOf('.');
    // A dot at the very start does not count: "a.PNG" gives "png", but ".png" gives nothing.
    return dot > 0 ? name.mid(dot + 1).toLower() : QString();
}

bool isMedia(const QString& name)
{
    return !extensionOf(name).isEmpty() && assistantMedia(name) != AssistantMedia::file;
}

} // namespace

FileAssistantItem FileAssistantItem::fromJson(const Json& json)
{
    // Only the id is required, since the merges depend on it. The other fields fall back to a
    // default.
    return {
        .id = json["id"].required().integer(),
        .name = json["name"].tryString().value_or(QString()),
        .text = json["text"].tryString().value_or(QString()),
        .size = json["size"].looseInteger().value_or(0),
        .createdAt = json["created_at"].tryTime().value_or(QDateTime()),
        .requestId = json["request_id"].tryString().value_or(QString()),
        .mine = json["mine"].isTrue(),
    };
}

FileAssistantPage FileAssistantPage::fromJson(const Json& json)
{
    // A flag that is not a boolean counts as false, and the merges then take the page to reach
    // down to the first item.
    return {.items = json["items"].required().list(&FileAssistantItem::fromJson),
            .more = json["more"].value().isBool() && json["more"].isTrue()};
}

FileAssistantList mergeNewestPage(const FileAssistantList& list, const FileAssistantPage& page)
{
    const auto low = lowestCovered(page);
    // With 20, 19, 18 held, a page 25, 24, 23 with more behind it stops above 20 and replaces the
    // list. A page 22, 21, 20 reaches it, and 19 and 18 are kept below.
    const bool reaches = list.items.isEmpty() || page.items.isEmpty() || low <= list.items.first().id;
    if (!reaches)
        return {page.items, page.more};

    // The held flag stays valid as long as held items form the tail of the merged list.
    FileAssistantList merged{page.items, list.more};
    for (const auto& item : list.items) {
        if (item.id < low)
            merged.items.append(item);
    }
    // The page held all that is left below its newest item.
    if (merged.items.size() == page.items.size())
        merged.more = page.more;
    return merged;
}

FileAssistantList mergeOlderPage(const FileAssistantList& list, const FileAssistantPage& page)
{
    if (list.items.isEmpty())
        return {page.items, page.more};
    const auto high = list.items.last().id;
    const auto low = lowestCovered(page);
    FileAssistantList merged;
    for (const auto& item : list.items) {
        if (item.id >= high || item.id < low)
            merged.items.append(item);
    }
    for (const auto& item : page.items) {
        // Strictly below the oldest held item, so an overlap adds nothing twice: with 18 as the
        // oldest, a page 18, 17, 16 adds only 17 and 16.
        if (item.id < high)
            merged.items.append(item);
    }
    merged.more = page.more;
    return merged;
}

bool validAssistantName(const QString& name)
{
    static const QRegularExpression forbidden(R"([\\/:*?"<>|\x{0}-\x{1F}])");
    // A device name is refused with an extension too: "con.txt" fails, while "console.txt" passes
    // because no dot follows "con".
    static const QRegularExpression device(R"(^(con|prn|aux|nul|com[1-9]|lpt[1-9])(\..*)?$)",
                                           QRegularExpression::CaseInsensitiveOption |
                                               QRegularExpression::DotMatchesEverythingOption);
    return !name.trimmed().isEmpty() && !name.endsWith('.') && !name.endsWith(' ') &&
           !name.contains(forbidden) && !device.match(name).hasMatch();
}

QString assistantTimeHeading(const QDateTime& time, const std::optional<QDateTime>& previous,
                             const QDateTime& now)
{
    if (!time.isValid())
        return {};
    const auto local = time.toLocalTime();
    if (previous && previous->isValid()) {
        // Days are compared in local time, so a new one begins at the user's own midnight: 23:58
        // and 00:01 get separate headings.
        const auto before = previous->toLocalTime();
        // A negative gap passes as well, so an item stamped earlier on the same day than the one
        // before it gets no heading.
        if (before.date() == local.date() && before.secsTo(local) < 5 * 60)
            return {};
    }
    const auto clock = local.toString("HH:mm");
    const auto today = now.toLocalTime().date();
    if (local.date() == today)
        return clock;
    const auto year =
        local.date().year() == today.year() ? QString() : QString::number(local.date().year()) + "年";
    return year + QString("%1月%2日 ").arg(local.date().month()).arg(local.date().day()) + clock;
}

QString assistantExtensionFromMime(const QString& mimeType)
{
    static const QHash<QString, QString> extensions{
        {"image/jpeg", "jpg"},      {"image/jpg", "jpg"},   {"image/png", "png"},
        {"image/gif", "gif"},       {"image/webp", "webp"}, {"image/bmp", "bmp"},
        {"image/heic", "heic"},     {"image/heif", "heif"}, {"video/mp4", "mp4"},
        {"video/quicktime", "mov"}, {"video/x-m4v", "m4v"}, {"video/webm", "webm"},
        {"video/x-msvideo", "avi"}, {"video/avi", "avi"},   {"video/3gpp", "3gp"}};
    // Parameters after the semicolon are cut off and case is ignored, so "Image/PNG; a=b" gives
    // "png".
    return extensions.value(mimeType.section(';', 0, 0).trimmed().toLower());
}

QString assistantExtensionFromHeader(const QByteArray& head)
{
    const auto at = [&](int offset, QByteArrayView bytes) {
        return head.size() >= offset + bytes.size() && head.mid(offset, bytes.size()) == bytes;
    };
    if (at(0, "\xFF\xD8\xFF"))
        return "jpg";
    if (head.size() >= 8 && at(0, "\x89PNG"))
        return "png";
    if (at(0, "GIF8"))
        return "gif";
    // RIFF is a container for several formats, and the four bytes at offset 8 tell which. Others,
    // such as WAV, give an empty result.
    if (at(0, "RIFF") && head.size() >= 12)
        return at(8, "WEBP") ? "webp" : at(8, "AVI ") ? "avi" : QString();
    // The brand takes bytes 8 to 11, hence the minimum of twelve. A brand that matches none of the
    // cases below counts as mp4.
    if (head.size() >= 12 && at(4, "ftyp")) {
        const auto brand = QString::fromLatin1(head.mid(8, 4));
        static const QStringList heic{"heic", "heix", "hevc", "hevx", "mif1", "msf1"};
        if (brand == "qt  ")
            return "mov";
        if (heic.contains(brand))
            return "heic";
        return brand == "avif" ? "avif" : brand.startsWith("3gp") ? "3gp" : "mp4";
    }
    return at(0, "\x1A\x45\xDF\xA3") ? "webm" : QString();
}

QString assistantUploadName(const QString& name, const QString& mimeType, const QByteArray& head)
{
    const auto trimmed = name.trimmed();
    if (isMedia(trimmed))
        return trimmed;
    const auto dot = trimmed.lastIndexOf('.');
    // The old extension is replaced: "photo.dat" sent as image/png becomes "photo.png". A blank
    // name becomes "media.png".
    const auto base = dot > 0 ? trimmed.left(dot) : trimmed;
    auto extension = assistantExtensionFromMime(mimeType);
    if (extension.isEmpty())
        extension = assistantExtensionFromHeader(head);
    // Neither the type nor the bytes told anything, so the trimmed name is used unchanged, even
    // when it is empty.
    if (extension.isEmpty())
        return trimmed;
    return (base.isEmpty() ? QString("media") : base) + '.' + extension;
}

bool canOpenAssistantDocument(const QString& name)
{
    static const QStringList openable{"pdf", "txt", "csv", "docx", "xlsx", "pptx", "mp3", "wav", "m4a"};
    const auto dot = name.lastIndexOf('.');
    // The last extension decides, so "report.pdf.exe" is refused, and so is "con.pdf" for its
    // device name.
    return validAssistantName(name) && dot >= 0 && openable.contains(name.mid(dot + 1).toLower());
}

} // namespace jorvex
