#pragma once

#include "core/i18n/AppLanguage.h"

#include <QStringList>

namespace jorvex {

/// A pack of animated stickers, built in or from the store's catalogue.
struct StickerPack {
    QString id;
    QString name;
    QString description;
    QString previewEmoji;
    QString previewFile;
    QStringList stickerFiles;
    bool isBuiltIn = false;

    /// The packs that ship with the application, each holding one category of the animated emoji.
    static const QList<StickerPack>& builtIn();

    QString previewPath() const;
    /// Only the built-in packs have translations; any other keeps its own texts.
    QString localizedName(AppLanguage language = currentLanguage()) const;
    QString localizedDescription(AppLanguage language = currentLanguage()) const;

    bool operator==(const StickerPack&) const = default;
};

} // namespace jorvex
