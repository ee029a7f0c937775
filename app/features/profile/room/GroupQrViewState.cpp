/*
 * Turns the group's invitation value into a payload, the payload into QR modules, the modules into
 * a bordered picture and that into PNG bytes, which are then shared as a temporary file or saved.
 * Each helper throws a runtime error when its step fails, and the export coroutine catches it
 * there, so one place logs and reports failures. A busy flag spans the whole run and tells the
 * view through the change signal.
 */
#include "features/profile/room/GroupQrViewState.h"

#include "core/i18n/AppLanguage.h"
#include "core/router/AppSnackBar.h"
#include "core/utils/Directories.h"
#include "core/utils/Files.h"
#include "core/utils/Log.h"
#include "core/utils/QrPayload.h"
#include "shared/attachments/AttachmentService.h"
#include "shared/files/DesktopMedia.h"
#include "shared/qr/QrCode.h"

#include <QBuffer>
#include <QPainter>

namespace jorvex {
namespace {

constexpr int quietBorder = 10;

QString exportFailure()
{
    return pickText("操作未完成，请检查权限后重试", "操作未完成，請檢查權限後重試",
                    "Could not export the QR code. Check permissions and try again.");
}

/// A file of its own name, so that the file manager shows what it is.
QString writeSharedCopy(const QByteArray& png)
{
    // The name is fixed, so each share uses the same path.
    const auto path = appTempDirectory() + "/group-qr.png";
    if (!writeWholeFile(path, png))
        throw std::runtime_error("the QR picture could not be written");
    return path;
}

/// The picture is gone once its bytes are there.
QByteArray qrExportPng(const QString& payload, int side)
{
    const auto picture = qrExportPicture(encodeQr(payload), side);
    // A null picture means there were no modules to draw or the side was not positive.
    if (picture.isNull())
        throw std::runtime_error("QR unavailable");
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !picture.save(&buffer, "PNG"))
        throw std::runtime_error("the QR picture could not be encoded");
    return png;
}

} // namespace

QImage qrExportPicture(const QImage& modules, int side, qreal ratio)
{
    // Sizes here are in pixels: a side of 240 at ratio 3 gives 720, and two borders of 30 leave
    // 660 for the code. With 29 modules each takes 22 pixels, 638 in all, and the offset becomes
    // 41.
    const int pixels = qRound(side * ratio);
    if (modules.isNull() || pixels <= 0)
        return {};
    QImage picture(pixels, pixels, QImage::Format_RGB32);
    picture.fill(Qt::white);
    const int room = pixels - 2 * qRound(quietBorder * ratio);
    // Whole pixels a module keep the code sharp; what is left over becomes more border.
    const int module = std::max(1, room / modules.width());
    const int drawn = module * modules.width();
    const int offset = (pixels - drawn) / 2;
    QPainter painter(&picture);
    painter.drawImage(QRect(offset, offset, drawn, drawn), modules);
    return picture;
}

QString GroupQrViewState::payload() const
{
    return buildGroupQrPayload(argument("groupCode"));
}

Task<> GroupQrViewState::exportCode(bool share, int side)
{
    if (exporting_)
        co_return;
    // Set before the first suspension, so a second call made while the save is pending returns at
    // once.
    exporting_ = true;
    emit changed();
    try {
        const auto png = qrExportPng(payload(), side);
        if (share) {
            // Sharing shows no success message; saving shows one only when the save reports true.
            attachmentServiceProvider().share(writeSharedCopy(png));
        } else if (co_await saveDesktopMedia(MediaReference::fromBytes(png), false)) {
            AppSnackBar::success(
                pickText("二维码已保存到相册", "二維碼已儲存到相簿", "QR code saved to Photos"));
        }
    } catch (const std::runtime_error& error) {
        logLine("GroupQr") << "Export failed:" << error.what();
        AppSnackBar::error(saveFailureText(error, exportFailure()));
    }
    // Reached after success and after a caught failure alike, so the view can export again.
    exporting_ = false;
    emit changed();
}

} // namespace jorvex
