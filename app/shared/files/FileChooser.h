#pragma once

#include "core/async/Task.h"
#include "core/state/Container.h"

#include <QStringList>

namespace jorvex {

/// Asks the user for files through the system's dialogs, which are loaded when first needed. Each dialog
/// starts in the folder that the signed-in user last chose from for the same purpose, on this device.
class FileChooser : public QObject {
public:
    struct Request {
        /// Lower case, without the dot; none for files of any type.
        QStringList extensions;
        bool multiple = false;
    };

    /// The chosen paths; none when the user cancels. Throws std::runtime_error when no dialog can be shown.
    virtual Task<QStringList> pickFiles(Request request);
    /// The path to write, whose replacement the user has agreed to; empty when the user cancels. A name typed
    /// without an extension takes the suggested name's.
    virtual Task<QString> pickSaveTarget(QString suggestedName);

private:
    enum class Purpose { open, save };

    Task<QStringList> runDialog(Purpose purpose, QVariantMap properties);
    static QString folderKey(Purpose purpose);
    /// The folder last chosen from, while it is still there; otherwise `fallback`.
    static QString startFolder(Purpose purpose, const QString& fallback);
    static void rememberFolder(Purpose purpose, const QString& folder);
};

extern const Provider<FileChooser> fileChooserProvider;

} // namespace jorvex
