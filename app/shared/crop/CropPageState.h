#pragma once

#include "core/router/PageState.h"
#include "shared/crop/ImageCropper.h"

namespace jorvex {

/// Gives the page's argument "imageData" to the cropper, and closes the page with what the user selects.
class CropPageState : public PageState {
    Q_OBJECT
    Q_CLASSINFO("arguments", "imageData")
    QML_ELEMENT
    Q_PROPERTY(jorvex::ImageCropper* cropper MEMBER cropper_ NOTIFY changed REQUIRED)
    /// The result is the path of a temporary file, and not the bytes.
    Q_PROPERTY(bool savesFile MEMBER savesFile_ NOTIFY changed)
    Q_PROPERTY(bool busy MEMBER busy_ NOTIFY changed)

public:
    Q_INVOKABLE void confirm() { crop(); }

private:
    void start() override { cropper_->load(argument<QByteArray>("imageData")); }
    Task<> crop();

    ImageCropper* cropper_ = nullptr;
    bool savesFile_ = false;
    bool busy_ = false;
};

} // namespace jorvex
