/*
 * Maps the loaded items to the values that the list draws, one row for each item in the same
 * order. The result depends on the given time and on which local files exist at that moment, so it
 * has to be built anew to reflect changes in either.
 */
#include "features/chat/tools/assistant/AssistantRow.h"

#include "core/utils/Text.h"

namespace jorvex {
namespace {

QString kindOf(const FileAssistantItem& item)
{
    if (item.isNote())
        return "note";
    switch (assistantMedia(item.name)) {
    case AssistantMedia::image:
        return "image";
    case AssistantMedia::video:
        return "video";
    case AssistantMedia::file:
        break;
    }
    return "file";
}

} // namespace

QList<AssistantRow> assistantRows(const QList<FileAssistantItem>& items, const QDateTime& now,
                                  const std::function<QString(const QString& requestId)>& localPath)
{
    QList<AssistantRow> rows;
    rows.reserve(items.size());
    for (qsizetype index = 0; index < items.size(); ++index) {
        // The items run from newest to oldest, so the earlier neighbour is at the next index. Of
        // three items, the one at index 2 has none and passes nullopt to the heading.
        const auto& item = items[index];
        const auto previous =
            index + 1 < items.size() ? std::optional(items[index + 1].createdAt) : std::nullopt;
        // An item without a request id is not looked up. A path whose file has since gone gives an
        // empty localFile.
        const auto local = item.requestId.isEmpty() ? QString() : localPath(item.requestId);
        rows.append({.key = QString::number(item.id),
                     .kind = kindOf(item),
                     .heading = assistantTimeHeading(item.createdAt, previous, now),
                     .text = item.text,
                     .name = item.name,
                     .size = double(item.size),
                     .sizeText = sizeUpToMegabytes(item.size),
                     .isPdf = item.name.toLower().endsWith(".pdf"),
                     .localFile = QFile::exists(local) ? QUrl::fromLocalFile(local).toString() : QString()});
    }
    return rows;
}

} // namespace jorvex
