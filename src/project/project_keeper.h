#pragma once

#include "album/result.h"
#include "project/project_opening.h"
#include "project/recent_projects.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

namespace orvane {

class AlbumSession;
class Interaction;

enum class SaveAnswer { Save, DontSave, Cancel };

// What the project commands ask the user; windows answer with dialogs, tests with scripted replies.
class ProjectPrompts {
public:
    virtual ~ProjectPrompts() = default;
    // "相册已修改，是否保存?": 保存, 不保存 or 取消.
    virtual SaveAnswer askSave() = 0;
    // The file to save to (suggested: the current one or the album's name), or nothing when cancelled.
    virtual QString chooseSaveFile(const QString& suggested) = 0;
    virtual QString chooseOpenFile() = 0;
    // Missing files: see LocateMissing.
    virtual QString locateMissing(const QString& message, const QString& firstMissing) = 0;
};

// The album's project: which file it belongs to, whether it has changed since it was saved or opened, and
// the commands new, open, save and save as.
//
// "Changed" compares the document the album would be saved as with the one last saved or opened. No flow
// has to report its edits, so none can forget to; an edit undone by hand leaves the album unchanged.
class ProjectKeeper {
public:
    ProjectKeeper(AlbumSession& session, Interaction& interaction, ProjectPrompts& prompts,
                  RecentProjects recent = RecentProjects());

    const QString& file() const { return m_file; }
    // The project's name: its file name without the suffix, or "未命名相册".
    QString name() const;
    bool isModified() const;
    // The document the album would be saved as now.
    QByteArray snapshot() const;
    // The same with every path absolute and the project file noted, for the recovery file.
    QByteArray recoveryDocument() const;
    RecentProjects& recent() { return m_recent; }

    // When the album has unsaved changes: asks to save. False when the user cancels or the save fails.
    bool settleChanges();
    // "新建相册": after settleChanges, an empty album without a file.
    bool newAlbum();
    // "打开相册工程…": after settleChanges, the file chosen (or `file`) replaces the album; on refusal the
    // message names the file and the album stays as it was.
    bool open(const QString& file = {});
    // "保存相册工程": to the project's file, or as "另存为…" when it has none.
    bool save();
    bool saveAs();
    // Writes the album to `file` and makes it the project's file.
    Status saveTo(const QString& file);
    // Loads a recovery file: the album it holds, belonging to the project it names, with unsaved changes.
    bool recover(const QString& recoveryFile);
    // The album as it stands counts as saved.
    void markSaved() { m_saved = snapshot(); }

private:
    QByteArray documentFor(const QString& file) const;

    AlbumSession& m_session;
    Interaction& m_interaction;
    ProjectPrompts& m_prompts;
    RecentProjects m_recent;
    QString m_file;
    QJsonObject m_extras;
    QByteArray m_saved;
};

} // namespace orvane
