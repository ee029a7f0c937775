#pragma once

#include "shared/files/FileChooser.h"

namespace jorvex {

/// Answers the file dialogs in the user's place; without an answer it cancels them.
class ScriptedFileChooser : public FileChooser {
public:
    /// Puts one into the current container; call it before any dialog is asked for.
    static ScriptedFileChooser& install();

    Task<QStringList> pickFiles(Request request) override;
    Task<QString> pickSaveTarget(QString suggestedName) override;

    QStringList files;
    QString saveTarget;
    QList<Request> requests;
    QStringList suggestedNames;
};

} // namespace jorvex
