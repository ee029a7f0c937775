/*
 * Shows a timeline cover and lets it be replaced or reset. Covers are held in
 * timelineCoverProvider under a key of author and viewer; watch picks the entry for the current
 * pair and passes its changes on. From activate, control goes either to a new fetch or through
 * edit to changeCover, which walks through choice, file, crop, preview and upload. The upload does
 * not set the new cover here: it invalidates the entry, and the picture follows from that. While
 * busy_ or reloading_ is set, activate does nothing.
 */
#include "shared/moments/UserCoverState.h"

#include "core/i18n/AppLanguage.h"
#include "core/router/AppSnackBar.h"
#include "core/router/Router.h"
#include "core/services/media/MediaReference.h"
#include "core/services/media/PrivateMedia.h"
#include "core/services/media/images/ImageDecoding.h"
#include "core/services/session/AuthService.h"
#include "core/utils/Log.h"
#include "shared/crop/Cropping.h"
#include "shared/files/FileChooser.h"
#include "shared/views/prompts/Prompts.h"

#include <QBuffer>
#include <QImageReader>

namespace jorvex {
namespace {

constexpr int coverWidth = 1280;
/// Joins the author to the viewer in a key; neither id holds it.
constexpr QChar keySeparator = u'\n';

/// The key of the cover of `author`'s timeline as `viewer` sees it.
QString coverKey(const QString& author, const QString& viewer)
{
    return author + keySeparator + viewer;
}

Task<Fetch<std::optional<TimelineCover>>> fetchCover(QString author)
{
    const auto response = co_await momentServiceProvider().cover(author);
    if (!response.isSuccess() || !response.data || !*response.data)
        co_return Fetch<std::optional<TimelineCover>>::failed("Cover unavailable");
    co_return Fetch<std::optional<TimelineCover>>{*response.data};
}

std::unique_ptr<TimelineCoverEntry> coverEntry(const QString& key)
{
    // Only the author goes into the request; the viewer in the key keeps what one account may see
    // apart from another's.
    const auto author = key.section(keySeparator, 0, 0);
    return std::make_unique<TimelineCoverEntry>(TimelineCoverEntry::Failable{},
                                                [author] { return fetchCover(author); });
}

QString failedText()
{
    return pickText("无法更新封面，请刷新后重试", "無法更新封面，請重新整理後再試",
                    "Could not update cover. Refresh and retry.");
}

} // namespace

const Family<TimelineCoverEntry> timelineCoverProvider{0s, coverEntry};

void dropTimelineCovers()
{
    for (const auto& key : timelineCoverProvider.liveKeys()) {
        if (auto* entry = timelineCoverProvider.find(key))
            entry->invalidate();
    }
}

void dropTimelineCover(const QString& userId)
{
    // The key has to be built as in watch, from the trimmed id and the signed-in user, or the
    // entry is not found.
    if (auto* entry = timelineCoverProvider.find(coverKey(userId.trimmed(), authServiceProvider().userId())))
        entry->invalidate();
}

QByteArray boundedCover(const QByteArray& bytes)
{
    auto data = bytes;
    QBuffer buffer(&data);
    QImageReader reader(&buffer);
    const auto size = reader.size();
    // 4000 by 3000 becomes 1280 by 960, while a narrower picture keeps its size. The product is
    // taken in 64 bits so that a great height cannot overflow, and the minimum of 1 holds for very
    // flat pictures: 5000 by 2 would otherwise get a height of 0.
    if (size.isValid() && size.width() > coverWidth)
        reader.setScaledSize({coverWidth, qMax(1, int(qint64(size.height()) * coverWidth / size.width()))});
    const auto image = reader.read();
    if (image.isNull())
        return {};
    QByteArray png;
    QBuffer out(&png);
    out.open(QIODevice::WriteOnly);
    image.save(&out, "PNG");
    return png;
}

UserCoverState::UserCoverState(QObject* parent) : PageState(parent)
{
    // An id set before start is only stored; start then watches the final one.
    connect(this, &UserCoverState::userIdChanged, this, [this] {
        if (watching_)
            watch();
    });
}

void UserCoverState::start()
{
    watching_ = true;
    watch();
}

void UserCoverState::watch()
{
    // The old entry is let go first, so that its later changes no longer reach this state.
    disconnect(entryConnection_);
    entry_ = {};
    viewer_ = authServiceProvider().userId();
    if (!viewer_.isEmpty()) {
        const auto author = userId_.trimmed().isEmpty() ? viewer_ : userId_.trimmed();
        entry_ = timelineCoverProvider(coverKey(author, viewer_));
        entryConnection_ = connect(entry_.get(), &FetchedBase::changed, this, [this] {
            reloading_ = false;
            emit changed();
        });
    }
    emit changed();
}

QVariant UserCoverState::picture() const
{
    // After a failed fetch, a picture still held is shown only where editable() is true.
    if (!entry_ || (failed() && !editable()) || !entry_->value() || !entry_->value()->bytes)
        return {};
    return QVariant::fromValue(MediaReference::fromBytes(*entry_->value()->bytes));
}

QString UserCoverState::label() const
{
    return failed() ? pickText("重新加载封面", "重新載入封面", "Retry cover")
                    : pickText("更换封面", "更換封面", "Change cover");
}

// Asked again after each wait in changeCover, because the user may sign out or switch accounts
// while a dialog or request is open.
bool UserCoverState::active(const QString& viewer) const
{
    return !viewer.isEmpty() && authServiceProvider().userId() == viewer;
}

void UserCoverState::activate()
{
    if (!editable() || busy_ || !entry_ || entry_->isLoading() || reloading_)
        return;
    const auto& value = entry_->value();
    if (failed() || !value) {
        // Set before invalidate, because the entry's change signal clears it; in the other order a
        // signal sent during the call would be overwritten.
        reloading_ = true;
        entry_->invalidate();
        emit changed();
        return;
    }
    // Viewer and version are fixed now, so the upload refers to the cover that was on record when
    // the edit began.
    edit(viewer_, value->version, value->bytes.has_value());
}

Task<bool> UserCoverState::confirmPreview(QByteArray picture)
{
    QVariantMap arguments;
    // An empty picture means a reset, and the dialog then gets no picture argument. A dialog
    // closed without a result converts to false, which counts as a refusal.
    if (!picture.isEmpty())
        arguments.insert("picture", QVariant::fromValue(MediaReference::fromBytes(picture)));
    co_return (
        co_await appRouterProvider().show(dialogPage("Jorvex.SharedMoments/CoverPreviewDialog", arguments)))
        .toBool();
}

Task<> UserCoverState::edit(QString viewer, qint64 version, bool hasPicture)
{
    busy_ = true;
    emit changed();
    // An exception must not get past this point, or busy_ would stay set and activate would ignore
    // every later press.
    try {
        co_await changeCover(viewer, version, hasPicture);
    } catch (const std::exception& error) {
        logLine("Cover") << "Cannot change the cover:" << error.what();
        if (active(viewer))
            AppSnackBar::error(failedText());
    }
    busy_ = false;
    emit changed();
}

Task<> UserCoverState::changeCover(QString viewer, qint64 version, bool hasPicture)
{
    QList<MobileAction> choices{
        {.key = "choose", .label = pickText("选择封面", "選擇封面", "Choose cover"), .icon = "photo"}};
    if (hasPicture)
        choices.append({.key = "reset",
                        .label = pickText("恢复默认封面", "恢復預設封面", "Restore default"),
                        .icon = "restore"});
    const auto choice = co_await socialChoices({.actions = choices});
    if (choice.isEmpty() || !active(viewer))
        co_return;
    const bool reset = choice == "reset";
    QByteArray picture;
    if (!reset) {
        const auto paths =
            co_await fileChooserProvider().pickFiles({.extensions = {"jpg", "jpeg", "png", "webp"}});
        if (paths.isEmpty() || !active(viewer))
            co_return;
        const auto bytes = co_await readLocalFile(paths.constFirst(), PrivateMedia::memoryLimit);
        if (bytes.isEmpty() || !active(viewer))
            co_return;
        const auto cropped =
            co_await cropTimelineCover(bytes, pickText("裁剪封面", "裁剪封面", "Crop cover"));
        if (cropped.isEmpty() || !active(viewer))
            co_return;
        picture = boundedCover(cropped);
        // Thrown rather than returned, so that edit logs it and tells the user; the quiet returns
        // above are for cancelled steps.
        if (picture.isEmpty())
            throw std::runtime_error("the cropped cover does not decode");
    }
    if (!co_await confirmPreview(picture) || !active(viewer))
        co_return;
    const auto response = co_await momentServiceProvider().changeCover(
        viewer, version, reset ? std::nullopt : std::optional(picture));
    if (!active(viewer))
        co_return;
    // 409 is the HTTP code for a conflict. The entry is invalidated then too, so that the next
    // attempt can start from the current version, and the user still gets the error below. Other
    // failures leave the entry alone.
    if (response.isSuccess() || response.code == 409) {
        reloading_ = true;
        entry_->invalidate();
    }
    if (!response.isSuccess())
        AppSnackBar::error(failedText());
}

} // namespace jorvex
