// A process of this program that takes one entry out of a file in the folder that it is given, as a sign-out
// does, and that stops itself just before, so that whoever watches it can end it at any step of the rewrite:
//
//     room_rewriter FOLDER secrets KEY        removes KEY from the protected storage in FOLDER
//     room_rewriter FOLDER preferences KEY    removes KEY from the preferences in FOLDER
//
// Its status is 0 once the entry is gone from the disk, 1 when that failed.

#include "core/secrets/SecretStore.h"
#include "core/secrets/platform/linux/KeySealer.h"
#include "core/utils/Preferences.h"

#include <QCoreApplication>
#include <QFile>

#include <csignal>

namespace {

using namespace jorvex;

template <class T>
T await(const Task<T>& task)
{
    while (!task.isDone())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return task.result();
}

} // namespace

int main(int argc, char** argv)
{
    const QCoreApplication application(argc, argv);
    if (argc < 4)
        return 2;
    const auto folder = QFile::decodeName(argv[1]);
    const QString kind = argv[2];
    const auto key = QString::fromUtf8(argv[3]);
    if (kind == "secrets") {
        SecretStore store(folder + "/secrets.bin",
                          std::make_unique<KeySealer>(folder + "/secrets.key", nullptr));
        try {
            (void)await(store.keys());
            std::raise(SIGSTOP);
            await(store.remove(key));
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
