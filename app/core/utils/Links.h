#pragma once

#include <QRegularExpression>
#include <QUrl>

#include <optional>

/// How web links are found in free text, and which of them may be opened.
namespace jorvex::LinkUtils {

struct Match {
    qsizetype start;
    QString text;
};

const QRegularExpression& urlRegex();
/// Whether anything looks like a link, valid or not.
bool containsLink(const QString& text);
/// The links that can be opened, without the punctuation that follows them.
QList<Match> matches(const QString& text);
QStringList extractLinks(const QString& text);
/// The address to open: http or https, with a host and without user information.
std::optional<QUrl> webUri(const QString& text);

} // namespace jorvex::LinkUtils
