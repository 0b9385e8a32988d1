/*
 * Keeps the recent-project list as a string list under one settings key. A fresh QSettings is
 * opened for every read and write, so each call sees what the last store synced.
 */
#include "project/recent_projects.h"

#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <memory>

namespace orvane {

namespace {

const QString kKey = QStringLiteral("projects/recent");

std::unique_ptr<QSettings> openSettings(const QString& file) {
    // An empty name uses the default QSettings; any other name is an INI file.
    return file.isEmpty() ? std::make_unique<QSettings>()
                          : std::make_unique<QSettings>(file, QSettings::IniFormat);
}

} // namespace

RecentProjects::RecentProjects(QString settingsFile) : m_settingsFile(std::move(settingsFile)) {}

QStringList RecentProjects::files() const {
    // A stored list longer than kLimit is cut on reading.
    return openSettings(m_settingsFile)->value(kKey).toStringList().mid(0, kLimit);
}

void RecentProjects::add(const QString& file) {
    // Absolute paths make two spellings of one file a single entry, moved to the front rather than
    // duplicated.
    const QString path = QFileInfo(file).absoluteFilePath();
    QStringList list = files();
    list.removeAll(path);
    list.prepend(path);
    store(list.mid(0, kLimit));
}

void RecentProjects::remove(const QString& file) {
    QStringList list = files();
    list.removeAll(QFileInfo(file).absoluteFilePath());
    store(list);
}

void RecentProjects::store(const QStringList& files) {
    auto settings = openSettings(m_settingsFile);
    settings->setValue(kKey, files);
    settings->sync();
}

} // namespace orvane
