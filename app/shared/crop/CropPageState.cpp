/*
 * Allows one crop at a time: busy_ is set before the first suspension, and is cleared only after a
 * MediaError, when the page stays open for another try.
 */
#include "shared/crop/CropPageState.h"

#include "core/i18n/AppLanguage.h"
#include "core/router/AppSnackBar.h"
#include "core/services/media/MediaError.h"
#include "shared/crop/Cropping.h"

namespace jorvex {

Task<> CropPageState::crop()
{
    if (busy_ || cropper_->status() != ImageCropper::Ready)
        co_return;
    busy_ = true;
    emit changed();
    try {
        const auto png = co_await cropper_->crop();
        if (png.isEmpty())
            throw MediaError(MediaError::Kind::format, "Invalid image");
        // Both ways of closing leave busy_ set, so confirming again does nothing.
        if (savesFile_)
            co_return close(co_await saveCroppedFile(png));
        co_return close(png);
    } catch (const MediaError& error) {
        AppSnackBar::plain(pickText("裁剪失败: ", "裁剪失敗: ", "Crop failed: ") + error.what());
    }
    busy_ = false;
    emit changed();
}

} // namespace jorvex
