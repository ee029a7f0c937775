// A process of this program that takes one entry out of a file in the folder that it is given, as a sign-out
// does, and that stops itself just before, so that whoever watches it can end it at any step of the rewrite:
//
//     room_rewriter FOLDER secrets KEY        removes KEY from the protected storage in FOLDER
//     room_rewriter FOLDER preferences KEY    removes KEY from the preferences in FOLDER
//
// Its status is 0 once the entry is gone from the disk, 1 when that failed.

#include "core/secrets/SecretStore.h"
#include "core/utils/Preferences.h"
#include "support/process/HelperProgram.h"

#include <csignal>

using namespace jorvex;

int main(int argc, char** argv)
{
    const QCoreApplication application(argc, argv);
    const auto arguments = helperArguments(argc, argv, 3);
    if (!arguments)
        return 2;
    const auto& folder = arguments->folder;
    const auto& kind = arguments->words.at(0);
    const auto& key = arguments->words.at(1);
    if (kind == "secrets") {
        const auto store = profileSecretStore(folder);
        try {
            (void)awaitInLoop(store->keys());
            std::raise(SIGSTOP);
            awaitInLoop(store->remove(key));
            return 0;
        } catch (const SecretStoreError&) {
            return 1;
        }
    }
    Preferences preferences(folder + "/preferences.ini");
    preferences.remove(key);
    std::raise(SIGSTOP);
    return preferences.commitErasure() ? 0 : 1;
}
