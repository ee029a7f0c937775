#pragma once

#include <QFile>
#include <QString>

#include <unistd.h>

namespace jorvex {

/// The processor time that a process has used, in seconds.
inline double processorSeconds(qint64 pid)
{
    QFile stat(QString("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    // The name in parentheses may hold spaces; the fields after it are counted from its end.
    const auto text = QString::fromLatin1(stat.readAll());
    const auto fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    return (fields.value(11).toDouble() + fields.value(12).toDouble()) / double(sysconf(_SC_CLK_TCK));
}

} // namespace jorvex
