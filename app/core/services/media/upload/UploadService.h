#pragma once

#include "core/network/ApiClient.h"

#include <QSet>

namespace jorvex {

/// Uploads single files that belong to no chat. Each call yields the address under which the server stored
/// the file, or an empty text on any failure.
class UploadService : public QObject {
public:
    explicit UploadService(ApiClient& api) : api_(api) {}

    Task<QString> uploadAvatar(QString path);
    /// Refuses a file that it is already uploading.
    Task<QString> uploadImage(QString path);
    Task<QString> uploadVideo(QString path);
    /// A video's cover.
    Task<QString> uploadImageData(QByteArray bytes);

private:
    ApiClient& api_;
    QSet<QString> imagesInFlight_;
};

extern const Provider<UploadService> uploadServiceProvider;

} // namespace jorvex
