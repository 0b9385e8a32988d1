#pragma once

#include <QByteArray>
#include <QFile>

// Memory figures of this process from the kernel: `field` of /proc/self/status ("VmRSS:" now, "VmHWM:" the
// peak since the start or the last resetPeakMemory()), in MB.
inline double processMemoryMb(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray name(field);
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(name))
            return line.mid(name.size()).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

// Starts the peak ("VmHWM:") over from the memory in use now.
inline void resetPeakMemory() {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}
