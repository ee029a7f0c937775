// One of several processes that take the same lock of the profile by turns, as fast as they can, and tell
// how often they found another holding it too.
//
//     profile_lock_taker LOCK TAKES [CPU]
//
// With a CPU it runs on that one alone, where the takers that share it are cut short at any step of their
// taking, as on a machine busy with other work.
// It starts once its input gives a line, so that all start together, and ends writing "taken N together M":
// N takes, M of which found the mark of another holder.

#include "core/utils/ProfileLock.h"

#include <QCoreApplication>
#include <QFile>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    const QCoreApplication application(argc, argv);
    if (argc < 3)
        return 2;
    const auto path = QFile::decodeName(argv[1]);
    const int takes = QByteArray(argv[2]).toInt();
    const auto mark = QFile::encodeName(path + ".holder");
    if (argc > 3) {
        cpu_set_t cpus;
        CPU_ZERO(&cpus);
        CPU_SET(QByteArray(argv[3]).toInt(), &cpus);
        if (sched_setaffinity(0, sizeof cpus, &cpus) != 0)
            return 3;
    }
    char line[16];
    if (!std::fgets(line, sizeof line, stdin))
        return 2;

    int taken = 0, together = 0;
    while (taken < takes) {
        jorvex::ProfileLock lock(path);
        if (!lock.tryLock()) {
            if (lock.error() != QLockFile::LockFailedError)
                return 3;
            sched_yield();
            continue;
        }
        ++taken;
        // The holder's mark, which only one process at a time may have made.
        const int held = ::open(mark.constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
        if (held < 0) {
            if (errno != EEXIST)
                return 3;
            ++together;
            continue;
        }
        sched_yield();
        ::close(held);
        ::unlink(mark.constData());
    }
    std::printf("taken %d together %d\n", taken, together);
    return 0;
}
