#pragma once

#include "core/async/Coordination.h"

#include <QSize>

namespace jorvex {

class ApiClient;

struct PreparedPhoto {
    /// The given file, or a smaller copy of it in the temporary folder.
    QString path;
    std::optional<QSize> size;
};

/// Chooses the file to upload. Fails with a MediaError only when a long picture cannot be read.
Task<PreparedPhoto> prepareChatPhoto(QString path, bool keepOriginal, std::optional<QSize> size = {});

/// Whether a tall picture, such as a long screenshot, must be sent as it is.
Task<bool> keepLongPhotoOriginal(QString path, QSize size);

/// The size of the preview that a photo should get, if it should get one.
std::optional<QSize> photoPreviewTarget(qint64 length, bool burnAfterRead, const QString& extension,
                                        QSize size);

/// The preview's full address; empty when there is none for any reason. It never fails.
Task<QString> uploadPhotoPreview(ApiClient* api, QString path, qint64 length, QSize target,
                                 CancelToken cancel, QString chatId = {});

} // namespace jorvex
