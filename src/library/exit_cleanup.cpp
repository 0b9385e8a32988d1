/*
 * Deletes the scratch work folder and the preview tree depth first, one entry at a time, advancing
 * the progress bar and pumping events after each removal, then removes the leftover files. The
 * progress maximum counts only .rar and .RAR entries of the work folder, while every removed file
 * and folder of both trees advances the bar.
 */
#include "library/exit_cleanup.h"

#include "album/interaction.h"
#include "album/log.h"
#include "library/library_paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace orvane {

namespace {

constexpr QDir::Filters kEverything = QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System;

bool isPackedName(const QString& name) {
    return name.endsWith(QLatin1String(".rar")) || name.endsWith(QLatin1String(".RAR"));
}

void removeEntry(const QFileInfo& entry, Interaction& interaction) {
    const QString path = entry.filePath();
    bool removed = false;
    // Real folders are emptied first because rmdir only removes an empty folder; a link to a
    // folder falls to the else branch and is removed as a link.
    if (entry.isDir() && !entry.isSymLink()) {
        const QFileInfoList children = QDir(path).entryInfoList(kEverything);
        for (const QFileInfo& child : children)
            removeEntry(child, interaction);
        removed = QDir().rmdir(path);
    } else {
        // Links are removed, never followed.
        removed = QFile::remove(path);
    }
    // A failed removal is logged and does not advance; its parent folder then stays non-empty, so
    // the parent's rmdir fails and is logged too.
    if (!removed) {
        logLine(QStringLiteral("could not remove %1").arg(path));
        return;
    }
    interaction.advance();
    interaction.pump();
}

} // namespace

int countPackedEntries(const QString& folder) {
    int count = 0;
    const QFileInfoList entries = QDir(folder).entryInfoList(kEverything);
    for (const QFileInfo& entry : entries) {
        if (isPackedName(entry.fileName()))
            ++count;
        // Linked folders are not descended, so a loop of links cannot recurse without end.
        if (entry.isDir() && !entry.isSymLink())
            count += countPackedEntries(entry.filePath());
    }
    return count;
}

void deleteTreeWithProgress(const QString& folder, Interaction& interaction) {
    const QFileInfo root(folder);
    // isSymLink is checked as well, since exists() follows the link and is false for a dangling
    // one.
    if (root.exists() || root.isSymLink())
        removeEntry(root, interaction);
}

void runExitCleanup(const LibraryPaths& paths, Interaction& interaction) {
    interaction.setRange(0, countPackedEntries(paths.workFolder()));
    deleteTreeWithProgress(paths.workFolder(), interaction);
    deleteTreeWithProgress(paths.previewTree(), interaction);
    removeLeftoverFiles(paths);
}

void removeLeftoverFiles(const LibraryPaths& paths) {
    for (const QString& file : paths.leftoverFiles()) {
        // Missing files are skipped silently; only an existing file that cannot be removed is
        // logged.
        if (QFileInfo::exists(file) && !QFile::remove(file))
            logLine(QStringLiteral("could not remove %1").arg(file));
    }
}

} // namespace orvane
