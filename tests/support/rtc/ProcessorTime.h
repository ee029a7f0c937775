#pragma once

#include <QDir>
#include <QFile>
#include <QMap>
#include <QString>

#include <unistd.h>

namespace jorvex {

/// The processor time that a process, or one of its threads, has used, in seconds.
inline double processorSeconds(qint64 pid, qint64 thread = 0)
{
    QFile stat(thread ? QString("/proc/%1/task/%2/stat").arg(pid).arg(thread)
                      : QString("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    // The name in parentheses may hold spaces; the fields after it are counted from its end.
    const auto text = QString::fromLatin1(stat.readAll());
    const auto fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    return (fields.value(11).toDouble() + fields.value(12).toDouble()) / double(sysconf(_SC_CLK_TCK));
}

/// The processor time that each thread of a process has used, in seconds, by thread id.
inline QMap<qint64, double> threadProcessorSeconds(qint64 pid)
{
    QMap<qint64, double> seconds;
    for (const auto& name :
         QDir(QString("/proc/%1/task").arg(pid)).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        seconds[name.toLongLong()] = processorSeconds(pid, name.toLongLong());
    return seconds;
}

/// A thread's name, as the system shows it.
inline QString threadName(qint64 pid, qint64 thread)
{
    QFile comm(QString("/proc/%1/task/%2/comm").arg(pid).arg(thread));
    return comm.open(QIODevice::ReadOnly) ? QString::fromUtf8(comm.readAll()).trimmed() : QString();
}

} // namespace jorvex
