#pragma once

#include "core/router/PageState.h"
#include "core/services/storage/MediaDiskCache.h"
#include "features/settings/preferences/StorageUsage.h"

namespace jorvex {

/// How much room the app takes, by kind, and the clearing of the signed-in account's cache. Sizes are
/// measured on a worker thread. Clearing touches the account's own media cache alone: never the data folder,
/// the temporary files of attachments on their way, nor the files of other accounts.
class DataStoragePageState : public PageState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool calculating READ calculating NOTIFY changed)
    Q_PROPERTY(bool clearing READ clearing NOTIFY changed)
    /// Each count as the page shows it: `used`, `images`, `videos`, `other`, `cache`, `mediaCache`.
    Q_PROPERTY(QVariantMap texts READ texts NOTIFY changed)
    /// The weights of the usage bar's four parts and its track.
    Q_PROPERTY(QVariantList shares READ shares NOTIFY changed)

public:
    bool calculating() const { return !usage_; }
    bool clearing() const { return clearing_; }
    QVariantMap texts() const;
    QVariantList shares() const;

    /// Both rows clear the same cache; they only name it differently.
    Q_INVOKABLE void clearCache(bool asMedia) { confirmClear(asMedia); }
    Q_INVOKABLE void manage() { showManageSheet(); }

private:
    void start() override { measure(); }
    Task<> measure();
    Task<> confirmClear(bool asMedia);
    Task<> showManageSheet();

    MediaDiskCache& cache_ = mediaDiskCacheProvider();
    std::optional<StorageUsage> usage_;
    bool clearing_ = false;
};

} // namespace jorvex
