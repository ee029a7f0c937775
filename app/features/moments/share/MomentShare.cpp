/*
 * Holds the rules for sharing a post and puts the shared content on the clipboard. The checks work
 * on readings already in hand, while fetchVisibleMoment() asks the server and passes on only a
 * reply that isVisibleReading() accepts.
 */
#include "features/moments/share/MomentShare.h"

#include "core/i18n/AppLocalizations.h"
#include "core/router/AppSnackBar.h"
#include "core/services/moments/MomentService.h"
#include "core/services/session/AuthService.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QUrl>

namespace jorvex {

bool isShareable(const Moment& moment)
{
    return moment.visibility == MomentVisibility::publicAudience && moment.status == 1;
}

bool sharesTheSame(const Moment& shown, const Moment& current)
{
    return shown.userId == current.userId && shown.content == current.content &&
           shown.mediaUrls == current.mediaUrls;
}

QString momentShareText(const Moment& moment)
{
    QStringList lines{moment.userName.trimmed(), moment.content.trimmed()};
    // A null QString equals an empty one, so this drops blank entries: a name with a blank text
    // gives one line and no trailing break.
    lines.removeAll({});
    return lines.join('\n');
}

bool isVisibleReading(const Moment& reading, const QString& requestedId, const QString& userId)
{
    if (reading.id != requestedId || reading.status != 1 || reading.userId.isEmpty())
        return false;
    const bool authorOnly = reading.visibility == MomentVisibility::selected ||
                            reading.visibility == MomentVisibility::privateAudience;
    return !authorOnly || reading.userId == userId;
}

Task<std::optional<Moment>> fetchVisibleMoment(QString momentId)
{
    auto& auth = authServiceProvider();
    // Read before the request, so the reply is judged for the account that asked, even if another
    // signs in meanwhile.
    const auto userId = auth.userId();
    if (userId.isEmpty() || momentId.isEmpty())
        co_return std::nullopt;
    const auto response = co_await momentServiceProvider().visibleMoment(momentId);
    if (!response.isSuccess() || !response.data || !isVisibleReading(*response.data, momentId, userId))
        co_return std::nullopt;
    co_return response.data;
}

void shareWithDesktop(const ShareContent& content, const QRectF& /*origin*/)
{
    auto* data = new QMimeData;
    QList<QUrl> urls;
    for (const auto& file : content.files)
        urls.append(QUrl::fromLocalFile(file));
    // Files and text share one QMimeData, because each setMimeData() replaces what the clipboard
    // held.
    if (!urls.isEmpty())
        data->setUrls(urls);
    if (!content.text.isEmpty())
        data->setText(content.text);
    // The clipboard takes ownership of the data, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(data);
    AppSnackBar::plain(localized("copied"));
}

} // namespace jorvex
