/*
 * Saves files without leaving a half-written target and reads whole files with a size cap, mixing
 * Qt file classes with POSIX calls. writeFileAtomically writes a sibling ".tmp" file, flushes and
 * fsyncs it, optionally keeps the old file as ".bak", renames the temporary over the target and
 * then fsyncs the folder. readProjectBytes loads the whole file after comparing its size with the
 * limit.
 */
#include "project/project_file.h"

#include "album/log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace orvane {

namespace {

// Reads errno at call time, so it has to run right after the failing system call, before other
// calls can change errno.
QString systemError() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

// The rename itself is made durable by syncing the folder that holds the entry.
void syncFolder(const QString& folder) {
    // Failure to open the folder is ignored, as is the fsync result; the file data itself was
    // already synced.
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

Status writeFileAtomically(const QString& file, const QByteArray& bytes, bool keepBackup,
                           const FileWriter& writer) {
    // The temporary lives beside the target, so the rename stays within one filesystem.
    const QString temporary = file + QStringLiteral(".tmp");
    const QString shown = QDir::toNativeSeparators(file);
    {
        QFile out(temporary);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return fail(QStringLiteral("%1: %2").arg(shown, out.errorString()));
        const qint64 written = writer ? writer(out, bytes) : out.write(bytes);
        // Short-circuits: a short write skips flush and fsync, and a failed flush skips fsync.
        const bool flushed = written == bytes.size() && out.flush() && ::fsync(out.handle()) == 0;
        if (!flushed) {
            const QString reason = out.errorString().isEmpty() ? systemError() : out.errorString();
            out.close();
            QFile::remove(temporary);
            return fail(QStringLiteral("%1: %2").arg(shown, reason));
        }
        out.close();
    }
    const QByteArray target = QFile::encodeName(file);
    if (keepBackup && QFileInfo::exists(file)) {
        // A hard link keeps the previous version without a moment in which `file` is missing.
        const QString backup = file + QStringLiteral(".bak");
        // link() fails when the target name exists, so an old backup is removed first; QFile::copy
        // is tried only when linking fails.
        QFile::remove(backup);
        if (::link(target.constData(), QFile::encodeName(backup).constData()) != 0 &&
            !QFile::copy(file, backup))
            logLine(QStringLiteral("no backup of %1 kept: %2").arg(shown, systemError()));
    }
    // rename() replaces the old file in one step, unlike QFile::rename.
    if (std::rename(QFile::encodeName(temporary).constData(), target.constData()) != 0) {
        const QString reason = systemError();
        QFile::remove(temporary);
        return fail(QStringLiteral("%1: %2").arg(shown, reason));
    }
    syncFolder(QFileInfo(file).absolutePath());
    return {};
}

Result<QByteArray> readProjectBytes(const QString& file, qint64 limit) {
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return fail(in.errorString());
    // Size is checked before reading so an oversized file is never loaded into memory.
    if (in.size() > limit)
        return fail(QStringLiteral("larger than %1 bytes").arg(limit));
    return in.readAll();
}

} // namespace orvane
