#pragma once

#include "core/async/Task.h"

#include <QCoreApplication>
#include <QStringList>

#include <memory>
#include <optional>

namespace jorvex {

class SecretStore;

/// Waits in the event loop for a task of a helper program, which has no test's loop to wait in.
template <class T>
T awaitInLoop(const Task<T>& task)
{
    while (!task.isDone())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return task.result();
}

/// What a helper program is given: the profile's folder, its first argument, and the words after it.
struct HelperArguments {
    QString folder;
    QStringList words;
};

/// The arguments after the program's name, or none when fewer than `count` are given.
std::optional<HelperArguments> helperArguments(int argc, char** argv, int count);

/// The protected storage of the profile in the folder, with its key in the file beside it, as a profile
/// without a keyring keeps it.
std::unique_ptr<SecretStore> profileSecretStore(const QString& folder);

} // namespace jorvex
