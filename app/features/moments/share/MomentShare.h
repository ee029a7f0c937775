#pragma once

#include "core/async/Task.h"
#include "core/services/moments/Moment.h"

#include <QRectF>

namespace jorvex {

/// Whether a post offers to be shared: only one that is published for everybody.
bool isShareable(const Moment& moment);
/// Whether two readings of a post agree on all that a share hands on: its author, text and media, in order.
bool sharesTheSame(const Moment& shown, const Moment& current);
/// The author's name and the text, each unless blank, one per line.
QString momentShareText(const Moment& moment);
/// Whether the server's reading of the post may be shown to the user: the post asked for, published, for an
/// audience it knows, and for chosen friends or its author alone only to the author.
bool isVisibleReading(const Moment& reading, const QString& requestedId, const QString& userId);

/// The post as the server shows it to the signed-in user now, if they may still see it.
Task<std::optional<Moment>> fetchVisibleMoment(QString momentId);

/// What a share hands on: local files with a text, or a text alone.
struct ShareContent {
    QStringList files;
    QString text;
};

/// Hands the content to the other programs of this desktop. It has no share sheet, so the files and the text
/// go on the clipboard together, ready to be pasted into a mail, a document or a chat, and a notice says so.
void shareWithDesktop(const ShareContent& content, const QRectF& origin);

} // namespace jorvex
