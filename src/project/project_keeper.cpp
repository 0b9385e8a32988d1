/*
 * Tracks the project file open in an AlbumSession: its absolute path, the bytes last saved or
 * loaded, and the unknown top-level keys carried from the file it came from. Changes are found by
 * regenerating the document from the session and comparing it byte for byte with m_saved. Opening,
 * creating, saving and recovering each reset this state; settleChanges runs first for new and open
 * so unsaved work can be saved or the action cancelled.
 */
#include "project/project_keeper.h"

#include "album/album_session.h"
#include "album/interaction.h"
#include "project/project_document.h"
#include "project/project_file.h"
#include "project/project_texts.h"

#include <QDir>
#include <QFileInfo>

namespace orvane {

namespace {
// Not among the document's known keys, so it travels as an extra; recover takes it back out.
const QString kRecoveryKey = QStringLiteral("recovery");
} // namespace

ProjectKeeper::ProjectKeeper(AlbumSession& session, Interaction& interaction, ProjectPrompts& prompts,
                             RecentProjects recent)
    : m_session(session), m_interaction(interaction), m_prompts(prompts), m_recent(std::move(recent)) {
    // Sets the baseline for the session's starting state, so a fresh keeper reports no changes.
    markSaved();
}

QString ProjectKeeper::name() const {
    // completeBaseName drops only the last suffix: "trip.2.orvane" gives "trip.2".
    return m_file.isEmpty() ? project_text::untitled : QFileInfo(m_file).completeBaseName();
}

QByteArray ProjectKeeper::documentFor(const QString& file) const {
    ProjectAlbum album = captureAlbum(m_session);
    album.extras = m_extras;
    // Paths are made relative to the folder of the file being written; no file means every path
    // stays absolute.
    return writeProjectDocument(album, file.isEmpty() ? QString() : QFileInfo(file).absolutePath());
}

QByteArray ProjectKeeper::snapshot() const {
    return documentFor(m_file);
}

bool ProjectKeeper::isModified() const {
    // Regenerates the whole document on every call, so its cost grows with the album.
    return snapshot() != m_saved;
}

QByteArray ProjectKeeper::recoveryDocument() const {
    ProjectAlbum album = captureAlbum(m_session);
    album.extras = m_extras;
    // Written with no folder so every path is absolute, and with the project path stored under the
    // recovery key.
    album.extras.insert(kRecoveryKey, QJsonObject{{QStringLiteral("projectFile"), m_file}});
    return writeProjectDocument(album, QString());
}

bool ProjectKeeper::settleChanges() {
    if (!isModified())
        return true;
    // Only Cancel, or a failed save, returns false and stops the caller.
    switch (m_prompts.askSave()) {
    case SaveAnswer::Save:
        return save();
    case SaveAnswer::DontSave:
        return true;
    case SaveAnswer::Cancel:
        break;
    }
    return false;
}

bool ProjectKeeper::newAlbum() {
    if (!settleChanges())
        return false;
    ProjectAlbum empty;
    installAlbum(m_session, std::move(empty));
    m_file.clear();
    m_extras = {};
    markSaved();
    return true;
}

bool ProjectKeeper::open(const QString& file) {
    if (!settleChanges())
        return false;
    // An empty argument asks the user to choose; a cancelled dialog returns an empty string.
    const QString chosen = file.isEmpty() ? m_prompts.chooseOpenFile() : file;
    if (chosen.isEmpty())
        return false;
    const QString path = QFileInfo(chosen).absoluteFilePath();
    const Result<OpenedProject> opened =
        openProjectInto(m_session, path, m_interaction, [this](const QString& message, const QString& first) {
            return m_prompts.locateMissing(message, first);
        });
    if (!opened) {
        m_interaction.message(opened.error());
        // A recent entry is dropped only when the file is gone, not when it is damaged or foreign.
        if (!QFileInfo::exists(path))
            m_recent.remove(path);
        return false;
    }
    m_file = path;
    m_extras = opened->extras;
    m_recent.add(path);
    markSaved();
    return true;
}

bool ProjectKeeper::save() {
    // An untitled project has no file yet, so Save behaves as Save As.
    if (m_file.isEmpty())
        return saveAs();
    if (Status saved = saveTo(m_file); !saved) {
        m_interaction.message(project_text::saveFailed.arg(saved.error()));
        return false;
    }
    return true;
}

bool ProjectKeeper::saveAs() {
    QString suggested = m_file;
    if (suggested.isEmpty()) {
        const QString albumName = m_session.outputSettings.Edit_xiangce_mingcheng;
        suggested = (albumName.isEmpty() ? project_text::untitled : albumName) + QStringLiteral(".") +
                    QLatin1String(kProjectSuffix);
    }
    QString chosen = m_prompts.chooseSaveFile(suggested);
    if (chosen.isEmpty())
        return false;
    // The suffix is added only when the chosen name has none; "album.txt" is kept as it is.
    if (QFileInfo(chosen).suffix().isEmpty())
        chosen += QStringLiteral(".") + QLatin1String(kProjectSuffix);
    if (Status saved = saveTo(chosen); !saved) {
        m_interaction.message(project_text::saveFailed.arg(saved.error()));
        return false;
    }
    return true;
}

Status ProjectKeeper::saveTo(const QString& file) {
    const QString path = QFileInfo(file).absoluteFilePath();
    // Built for the absolute target path, so after Save As to another folder relative paths point
    // from the new folder.
    const QByteArray document = documentFor(path);
    if (Status written = writeFileAtomically(path, document); !written)
        return written;
    m_file = path;
    // The exact bytes written become the baseline, so isModified is false right after a save.
    m_saved = document;
    m_recent.add(path);
    return {};
}

bool ProjectKeeper::recover(const QString& recoveryFile) {
    const Result<OpenedProject> opened = openProjectInto(
        m_session, recoveryFile, m_interaction, [this](const QString& message, const QString& first) {
            return m_prompts.locateMissing(message, first);
        });
    if (!opened) {
        m_interaction.message(opened.error());
        return false;
    }
    m_extras = opened->extras;
    // take removes the marker so the next save does not write it; when it is absent the result is
    // empty and the project counts as untitled.
    m_file = m_extras.take(kRecoveryKey).toObject().value(QStringLiteral("projectFile")).toString();
    // Recovered work is not in any project file yet.
    m_saved.clear();
    return true;
}

} // namespace orvane
