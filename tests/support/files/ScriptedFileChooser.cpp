/*
 * Answers each dialog from files or saveTarget without waiting and notes what was asked; answers
 * are not used up, so a repeated request gets the same one.
 */
#include "support/files/ScriptedFileChooser.h"

namespace jorvex {

ScriptedFileChooser& ScriptedFileChooser::install()
{
    fileChooserProvider.overrideWith([] { return std::make_unique<ScriptedFileChooser>(); });
    return dynamic_cast<ScriptedFileChooser&>(fileChooserProvider());
}

Task<QStringList> ScriptedFileChooser::pickFiles(Request request)
{
    requests.append(request);
    co_return files;
}

Task<QString> ScriptedFileChooser::pickSaveTarget(QString suggestedName)
{
    suggestedNames.append(suggestedName);
    co_return saveTarget;
}

} // namespace jorvex
