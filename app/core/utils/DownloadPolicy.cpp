/*
 * Decides from a file's name, address and content type whether it is an Android package; one match
 * is enough. The name, the address's path and certain query parameters go through the same suffix
 * check, which undoes percent-encoding before it looks at the last path segment.
 */
#include "core/utils/DownloadPolicy.h"

#include <QRegularExpression>
#include <QUrlQuery>

namespace jorvex {
namespace {

constexpr int maxDecodingPasses = 3;

bool hasAndroidPackageSuffix(const QString& text)
{
    auto bytes = text.trimmed().toUtf8();
    static const QRegularExpression strayPercent("%(?![0-9A-Fa-f]{2})");
    // Escaping a stray percent sign first lets it come through the decoding as itself. Three
    // passes take "a%25252Eapk" through "a%252Eapk" and "a%2Eapk" to "a.apk".
    for (int pass = 0; pass < maxDecodingPasses; ++pass)
        bytes =
            QByteArray::fromPercentEncoding(QString::fromUtf8(bytes).replace(strayPercent, "%25").toUtf8());

    const auto path = QString::fromUtf8(bytes).replace('\\', '/').section('#', 0, 0).section('?', 0, 0);
    // Empty segments are skipped and parameters cut off, so "x/app.apk;v=1/" gives "app.apk".
    auto name = path.section('/', -1, -1, QString::SectionSkipEmpty).section(';', 0, 0);
    while (!name.isEmpty() && (name.back() == '.' || name.back().isSpace()))
        name.chop(1);
    return name.endsWith(".apk", Qt::CaseInsensitive);
}

} // namespace

bool isBlockedExecutableDownload(const FileIdentity& file)
{
    static const QStringList nameParameters{"attachment", "download", "file", "filename", "name"};
    static const QStringList packageTypes{"application/vnd.android.package-archive",
                                          "application/x-android-package", "application/apk",
                                          "application/x-apk"};

    const auto namesPackage = [](const auto& parameter) {
        return nameParameters.contains(parameter.first.toLower()) &&
               hasAndroidPackageSuffix(parameter.second);
    };
    return hasAndroidPackageSuffix(file.fileName) ||
           hasAndroidPackageSuffix(file.address.path(QUrl::FullyEncoded)) ||
           std::ranges::any_of(QUrlQuery(file.address).queryItems(QUrl::FullyDecoded), namesPackage) ||
           packageTypes.contains(file.contentType.section(';', 0, 0).trimmed().toLower());
}

} // namespace jorvex
