/*
 * Folder and file helpers for the library's scratch work: deleting and creating folders with a
 * bounded wait that keeps windows responsive, listing packed files recursively, converting a
 * bitmap to JPEG, and small file and time queries. The waiting helpers retry every 20 ms and fail
 * once the bound in milliseconds has passed.
 */
#include "library/folder_helpers.h"

#include "album/interaction.h"
#include "album/log.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QThread>
#include <QTime>

namespace orvane {

void pumpEvents(Interaction* interaction) {
    // Without an interaction, events are processed only when an application object exists, so the
    // helpers also work without one.
    if (interaction)
        interaction->pump();
    else if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

void deleteTree(const QString& folder) {
    QDir dir(folder);
    if (!dir.exists())
        return;
    // Links are removed, never followed.
    if (!dir.removeRecursively())
        logLine(QStringLiteral("could not remove everything in %1").arg(folder));
}

Status removeFolderAndWait(const QString& folder, Interaction* interaction, int boundMs) {
    QElapsedTimer clock;
    clock.start();
    // Each pass deletes again before checking, since a file held by another program may be
    // released between passes; with the 10000 ms bound that is at most about 500 passes.
    for (;;) {
        deleteTree(folder);
        if (!QFileInfo::exists(folder))
            return {};
        if (clock.elapsed() > boundMs)
            return fail(QStringLiteral("cannot remove the folder %1: something in it is still in use").arg(folder));
        pumpEvents(interaction);
        QThread::msleep(20);
    }
}

Result<int> ensureFolder(const QString& folder, Interaction* interaction, int boundMs) {
    QElapsedTimer clock;
    clock.start();
    int passes = 0;
    // The first pass tries at once, without sleeping or checking the clock; a result of 0 means
    // the folder already existed, 1 that it was made on the first try.
    while (!QFileInfo(folder).isDir()) {
        if (passes > 0) {
            if (clock.elapsed() > boundMs)
                return fail(QStringLiteral("cannot create the folder %1").arg(folder));
            QThread::msleep(20);
        }
        pumpEvents(interaction);
        QDir().mkpath(folder);
        ++passes;
    }
    return passes;
}

void findPackedFiles(const QString& folder, QStringList& list) {
    const QDir dir(folder);
    const QFileInfoList entries = dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                                                    QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& entry : entries) {
        // The path is built from the folder as given rather than the entry's absolute path, so
        // listed paths keep the caller's form.
        const QString path = folder + QLatin1Char('/') + entry.fileName();
        if (entry.isDir()) {
            // Linked folders are logged and skipped; linked files still qualify by their names.
            if (entry.isSymLink()) {
                logLine(QStringLiteral("not following the linked folder %1").arg(path));
                continue;
            }
            findPackedFiles(path, list);
        } else if (entry.fileName().endsWith(QLatin1String(".rar")) || entry.fileName().endsWith(QLatin1String(".RAR"))) {
            list.append(path);
        }
    }
}

Status bmpToJpeg(const QString& bitmapPath, const QString& targetPath) {
    QImage image(bitmapPath);
    if (image.isNull())
        return fail(QStringLiteral("cannot read the picture %1").arg(bitmapPath));
    const QFileInfo target(targetPath);
    // Only the extension changes: target a/b/c.bmp writes a/b/c.jpg, and completeBaseName keeps
    // inner dots, so x.y.bmp becomes x.y.jpg.
    const QString jpegPath = target.dir().filePath(target.completeBaseName() + QStringLiteral(".jpg"));
    // Converted to RGB888 first because JPEG holds no alpha channel.
    if (!image.convertToFormat(QImage::Format_RGB888).save(jpegPath, "JPEG", 90))
        return fail(QStringLiteral("cannot write %1").arg(jpegPath));
    return {};
}

qint64 fileLengthOf(const QString& path) {
    const QFileInfo info(path);
    // -1 tells a missing file apart from an existing empty one of length 0.
    return info.exists() ? info.size() : -1;
}

// Only hours, minutes and seconds, so two calls within the same second return the same text.
QString timeStamp() { return QTime::currentTime().toString(QStringLiteral("hhmmss")); }

} // namespace orvane
