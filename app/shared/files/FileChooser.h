#pragma once

#include "core/async/Task.h"
#include "core/state/Container.h"

#include <QStringList>

namespace jorvex {

/// Asks the user for files through the system's dialogs, which are loaded when first needed.
class FileChooser : public QObject {
public:
    struct Request {
        /// Lower case, without the dot; none for files of any type.
        QStringList extensions;
        bool multiple = false;
    };

    /// The chosen paths; none when the user cancels. Throws std::runtime_error when no dialog can be shown.
    virtual Task<QStringList> pickFiles(Request request);
    /// The path to write, whose replacement the user has agreed to; empty when the user cancels.
    virtual Task<QString> pickSaveTarget(QString suggestedName);

private:
    Task<QStringList> runDialog(QVariantMap properties);

    QString lastFolder_;
};

extern const Provider<FileChooser> fileChooserProvider;

} // namespace jorvex
