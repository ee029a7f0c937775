// Holds the store's lock in the folder that it is given, as a client that has opened the store holds it,
// until its input ends or it is killed.
//
//     store_lock_holder FOLDER [--as-before]
//
// It writes "held ID", with the process id that it knows itself by, or "refused" when another holds the lock.
// With --as-before it writes the lock as the versions before this one did, with the toolkit's lines alone.

#include "core/utils/ProfileLock.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv)
{
    const QCoreApplication application(argc, argv);
    if (argc < 2)
        return 2;
    const auto path = QFile::decodeName(argv[1]) + "/default.sqlite.lock";
    jorvex::ProfileLock lock(path);
    QLockFile asBefore(path);
    if (argc > 2 ? !asBefore.tryLock() : !lock.tryLock()) {
        std::puts("refused");
        return 1;
    }
    std::printf("held %lld\n", QCoreApplication::applicationPid());
    std::fflush(stdout);
    char byte = 0;
    while (::read(STDIN_FILENO, &byte, 1) > 0) {
    }
    return 0;
}
