#pragma once

#include <QString>
#include <QStringList>

namespace orvane {

// The last projects opened or saved, newest first, kept in the user's settings.
class RecentProjects {
public:
    static constexpr int kLimit = 8;

    // `settingsFile` empty: settings.ini in the user's configuration folder of the program.
    explicit RecentProjects(QString settingsFile = {});

    QStringList files() const;
    // Moves `file` to the front, dropping the oldest beyond the limit.
    void add(const QString& file);
    void remove(const QString& file);

private:
    void store(const QStringList& files);

    QString m_settingsFile;
};

} // namespace orvane
