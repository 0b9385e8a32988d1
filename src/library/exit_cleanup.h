#pragma once

#include <QString>

namespace orvane {

class Interaction;
class LibraryPaths;

// Entries named *.rar or *.RAR below a folder, subfolders included (the exit box's progress maximum).
int countPackedEntries(const QString& folder);

// Removes a folder depth first, advancing the progress by one for every entry removed (file or folder)
// and pumping after each. What cannot be removed stays and is logged.
void deleteTreeWithProgress(const QString& folder, Interaction& interaction);

// The exit clean-up: progress range 0 .. packed entries of the work folder, then the work folder and the
// preview tree removed entry by entry, then the leftover files of earlier runs.
void runExitCleanup(const LibraryPaths& paths, Interaction& interaction);

// Removes the products of earlier runs that lie beside the library content; missing ones are skipped.
void removeLeftoverFiles(const LibraryPaths& paths);

} // namespace orvane
