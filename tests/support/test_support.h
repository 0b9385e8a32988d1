#pragma once

#include "album/interaction.h"

#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <deque>

namespace orvane::test {

// Every test gets a program folder of its own.
class TempProgramFolder {
public:
    TempProgramFolder();
    ~TempProgramFolder();
    TempProgramFolder(const TempProgramFolder&) = delete;
    TempProgramFolder& operator=(const TempProgramFolder&) = delete;
    QString path() const { return m_dir.path(); }
    QString file(const QString& relative) const { return m_dir.path() + QLatin1Char('/') + relative; }

private:
    QTemporaryDir m_dir;
};

// Records every text shown and answers questions from a script (no answer left means "no").
class RecordingInteraction : public Interaction {
public:
    void message(const QString& text) override { messages.append(text); }
    bool confirm(const QString& caption, const QString& text) override;
    void setRange(int minimum, int maximum) override;
    void advance(int steps = 1) override { position += steps; }
    bool stopRequested() const override { return stop; }

    QStringList messages;
    QStringList questions; // "caption|text"
    std::deque<bool> answers;
    int minimum = 0;
    int maximum = 0;
    int position = 0;
    bool stop = false;
};

// Bytes of a file, or an empty array when it cannot be read.
QByteArray readFile(const QString& path);
void writeFile(const QString& path, const QByteArray& bytes);

// The JPEG's frame header made to claim `size`: the data holds far less than it says, so a decoder runs out
// of data early (a damaged photo).
QByteArray withClaimedJpegSize(QByteArray jpeg, QSize size);

// Folder of the built executables (orvane-cli, orvane), given by the test runner.
QString binaryFolder();

} // namespace orvane::test
