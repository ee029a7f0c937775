/*
 * Splits a helper program's command line into a folder and the words after it, and builds a secret
 * store over two files in such a folder.
 */
#include "support/process/HelperProgram.h"

#include "core/secrets/SecretStore.h"
#include "core/secrets/platform/linux/KeySealer.h"

#include <QFile>

namespace jorvex {

std::optional<HelperArguments> helperArguments(int argc, char** argv, int count)
{
    // The program's name counts in argc: for a count of 2, an argc of 2 means one argument and
    // gives none.
    if (argc <= count)
        return std::nullopt;
    HelperArguments arguments{.folder = QFile::decodeName(argv[1]), .words = {}};
    for (int index = 2; index < argc; ++index)
        arguments.words.append(QString::fromUtf8(argv[index]));
    return arguments;
}

std::unique_ptr<SecretStore> profileSecretStore(const QString& folder)
{
    return std::make_unique<SecretStore>(folder + "/secrets.bin",
                                         std::make_unique<KeySealer>(folder + "/secrets.key", nullptr));
}

} // namespace jorvex
