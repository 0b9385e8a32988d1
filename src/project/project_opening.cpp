/*
 * Opens and saves album projects. A project file is read into a ProjectAlbum and its media paths
 * are checked; the user may re-base them, and used templates are matched to the session's current
 * template library by movie and by name. The album is then installed into the AlbumSession.
 * Templates the library no longer has are deleted after installing, through TemplateManagement
 * with an interaction that answers every confirmation yes, and one message names them. Saving
 * captures the session and writes it atomically, passing the target file's folder to
 * writeProjectDocument.
 */
#include "project/project_opening.h"

#include "album/album_session.h"
#include "album/interaction.h"
#include "album/log.h"
#include "effects/background_rows.h"
#include "matching/template_management.h"
#include "photos/photo_list.h"
#include "project/project_document.h"
#include "project/project_file.h"
#include "project/project_texts.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <optional>

namespace orvane {

namespace {

// Long lists show at most this many lines; 31 or more entries add a further line carrying the
// total count.
constexpr int kListedLines = 30;

// Leaving out a template the library lost is no question to the user: the deletion flow is told yes, and
// one message at the end names them all instead of one per row.
class LeaveOutInteraction : public Interaction {
public:
    // Messages from the deletion flow are dropped, because openProjectInto shows its own single
    // message once every lost template is gone.
    void message(const QString&) override {}
    bool confirm(const QString&, const QString&) override { return true; }
};

// Library rows by movie and by name. A movie file must still carry the saved name (files of a rebuilt
// library may have been renumbered); otherwise a name shared by no other template identifies it.
class LibraryLookup {
public:
    // Indexes every row of ListView_mobancanshu twice. The first index maps the movie path from
    // pathBelowProgram to its xuhao and mobanmingcheng; a later row with the same movie replaces
    // the earlier one. The second maps each mobanmingcheng to every xuhao carrying it.
    explicit LibraryLookup(const AlbumSession& session) {
        for (const TemplateIndexRecord& record : session.ListView_mobancanshu) {
            m_byMovie.insert(pathBelowProgram(record.weizhi, session.programFolder),
                             {record.xuhao, record.mobanmingcheng});
            m_byName[record.mobanmingcheng].append(record.xuhao);
        }
    }
    // The movie counts only when its stored name matches too; otherwise the name counts when
    // exactly one library row has it. Example: a movie found under another name, whose saved name
    // two rows share, gives nullopt, so the template is lost.
    std::optional<QString> find(const TemplateIdentity& identity) const {
        const auto found = m_byMovie.constFind(identity.movie);
        if (found != m_byMovie.cend() && found->second == identity.name)
            return found->first;
        if (const QStringList rows = m_byName.value(identity.name); rows.size() == 1)
            return rows.front();
        return std::nullopt;
    }

private:
    // Keys are compared directly with TemplateIdentity::movie.
    QHash<QString, std::pair<QString, QString>> m_byMovie; // movie → index number, name
    QHash<QString, QStringList> m_byName;
};

// Gives each used template and its frames the row number the library has now; returns the used rows the
// library no longer has.
std::vector<std::size_t> mapTemplates(ProjectAlbum& album, const AlbumSession& session) {
    const LibraryLookup lookup(session);
    std::vector<std::size_t> missing;
    QHash<QString, QString> numberOfRow;
    for (std::size_t t = 0; t < album.templates.size(); ++t) {
        // Templates beyond album.identities have no movie and are matched by their moban name
        // alone.
        const TemplateIdentity identity = t < album.identities.size()
                                              ? album.identities[t]
                                              : TemplateIdentity{{}, album.templates[t].moban};
        const std::optional<QString> number = lookup.find(identity);
        if (!number) {
            missing.push_back(t);
            continue;
        }
        album.templates[t].xuhao = *number;
        // Keys are the template's position as text, the form frame.hanghao is looked up in, so
        // frames of template 2 look up "2".
        numberOfRow.insert(QString::number(t), *number);
    }
    // Frames whose hanghao names a lost template or no template keep their xuhao unchanged.
    for (FrameSlotRecord& frame : album.frames)
        if (const auto found = numberOfRow.constFind(frame.hanghao); found != numberOfRow.cend())
            frame.xuhao = *found;
    return missing;
}

// Example: 45 lines give the first 30, then the moreLines text with 45.
QString shortList(const QStringList& lines) {
    QStringList shown = lines.mid(0, kListedLines);
    if (lines.size() > kListedLines)
        shown.append(project_text::moreLines.arg(lines.size()));
    return shown.join(QLatin1Char('\n'));
}

} // namespace

Result<ProjectAlbum> readProjectFile(const QString& file, const QString& pathsFolder) {
    const Result<QByteArray> bytes = readProjectBytes(file);
    // An unreadable file fails with the unreadable text naming the native path, and the read error
    // in parentheses on the next line.
    if (!bytes)
        return fail(project_text::unreadable.arg(QDir::toNativeSeparators(file)) + QStringLiteral("\n(") +
                    bytes.error() + QLatin1Char(')'));
    // A non-empty pathsFolder replaces the file's own folder as the base for relative paths.
    const QString folder = pathsFolder.isEmpty() ? QFileInfo(file).absolutePath() : pathsFolder;
    return readProjectDocument(*bytes, folder, file);
}

// Paths are passed by reference, so the visitor may rewrite them in place. Each lyric row yields
// two paths, and the output save folder is visited once.
void forEachPath(ProjectAlbum& album, const std::function<void(QString& path)>& visit) {
    for (PhotoRecord& photo : album.photos)
        visit(photo.weizhi);
    for (FrameSlotRecord& frame : album.frames)
        visit(frame.zhaopianweizhi);
    for (BackgroundRecord& row : album.backgrounds)
        visit(row.tupianweizhi);
    for (MusicRecord& song : album.music)
        visit(song.weizhi);
    for (LyricRecord& lyric : album.lyrics) {
        visit(lyric.weizhi);
        visit(lyric.shezhi.weizhi);
    }
    visit(album.output.Edit_xiangce_baocun_weizhi);
}

// Only photos, music, lyric weizhi and backgrounds are checked; frames, lyric settings and the
// save folder are not. Empty paths are skipped, and each distinct path is tested once, in
// first-seen order.
QStringList missingFilesOf(const ProjectAlbum& album) {
    QStringList missing;
    QSet<QString> checked;
    const auto check = [&](const QString& path) {
        if (path.isEmpty() || checked.contains(path))
            return;
        checked.insert(path);
        // isFile is false for a directory too, so a path that now names a folder counts as
        // missing.
        if (!QFileInfo(path).isFile())
            missing.append(path);
    };
    for (const PhotoRecord& photo : album.photos)
        check(photo.weizhi);
    for (const MusicRecord& song : album.music)
        check(song.weizhi);
    for (const LyricRecord& lyric : album.lyrics)
        check(lyric.weizhi);
    for (const BackgroundRecord& row : album.backgrounds)
        check(row.tupianweizhi);
    return missing;
}

bool rebaseMissing(ProjectAlbum& album, const QString& firstMissing, const QString& located) {
    if (located.isEmpty())
        return false;
    const QString target = QDir::cleanPath(located);
    // The nearest old folder whose content is found under the located one; else the file's own folder.
    QString oldFolder = QFileInfo(firstMissing).absolutePath();
    for (QString folder = oldFolder; !folder.isEmpty() && folder != QLatin1String("/");) {
        const QString rest = firstMissing.mid(folder.size() + 1);
        if (QFileInfo(target + QLatin1Char('/') + rest).isFile()) {
            oldFolder = folder;
            break;
        }
        const QString parent = QFileInfo(folder).absolutePath();
        // Stops at a root whose parent is itself, which the "/" test does not catch.
        if (parent == folder)
            break;
        folder = parent;
    }
    // The trailing slash keeps /old/ab from matching /old/a. Every path under oldFolder is
    // rewritten, found or not, including frames, lyric settings and the save folder.
    const QString prefix = oldFolder + QLatin1Char('/');
    bool changed = false;
    forEachPath(album, [&](QString& path) {
        if (path.startsWith(prefix)) {
            path = target + QLatin1Char('/') + path.mid(prefix.size());
            changed = true;
        }
    });
    return changed;
}

QString missingFilesMessage(const QStringList& files) {
    QStringList shown;
    for (const QString& file : files)
        shown.append(QDir::toNativeSeparators(file));
    return project_text::missingFiles + QLatin1Char('\n') + shortList(shown);
}

Status saveAlbumProject(const AlbumSession& session, const QString& file) {
    // The path is made absolute first, so the document's folder is the file's own folder even when
    // the name given is relative.
    const QString path = QFileInfo(file).absoluteFilePath();
    return writeFileAtomically(path,
                               writeProjectDocument(captureAlbum(session), QFileInfo(path).absolutePath()));
}

Result<OpenedProject> openProjectInto(AlbumSession& session, const QString& file, Interaction& interaction,
                                      const LocateMissing& locate, const QString& pathsFolder) {
    Result<ProjectAlbum> read = readProjectFile(file, pathsFolder);
    // A read failure returns before the session is touched.
    if (!read)
        return fail(read.error());
    ProjectAlbum album = std::move(read).value();

    OpenedProject opened;
    opened.missingFiles = missingFilesOf(album);
    // Each round shows the list, re-bases on the located folder and checks again. A re-base that
    // changes nothing brings the same list back, so the user is asked until they cancel. Files
    // still missing stay in missingFiles, and loading goes on.
    while (!opened.missingFiles.isEmpty()) {
        const QString message = missingFilesMessage(opened.missingFiles);
        if (!locate) {
            interaction.message(message);
            break;
        }
        const QString located = locate(message, opened.missingFiles.front());
        if (located.isEmpty())
            break;
        rebaseMissing(album, opened.missingFiles.front(), located);
        opened.missingFiles = missingFilesOf(album);
    }

    // Templates are matched before installing, so their current numbers go in with the album. Lost
    // ones are named from album.templates while the album still holds them.
    const std::vector<std::size_t> lost = mapTemplates(album, session);
    for (const std::size_t t : lost)
        opened.missingTemplates.append(album.templates[t].moban);
    opened.extras = album.extras;
    // Read here because the album is moved into the session on the next line.
    const bool wantsDefault = album.wantsDefaultBackground;

    installAlbum(session, std::move(album));
    if (!lost.empty()) {
        LeaveOutInteraction leaveOut;
        TemplateManagement management(session, leaveOut);
        // Deleted from the highest index down, so the indices still to come keep naming the same
        // rows.
        for (auto t = lost.rbegin(); t != lost.rend(); ++t)
            management.deleteUsed(qsizetype(*t));
        buildPhotoQueues(session);
        interaction.message(project_text::missingTemplates + QLatin1Char('\n') +
                            shortList(opened.missingTemplates));
    }
    // A default background that cannot be applied is only logged, and the project still counts as
    // opened.
    if (wantsDefault)
        if (Status applied = applyDefaultBackground(session, interaction); !applied)
            logLine(QStringLiteral("default background not restored: %1").arg(applied.error()));
    return opened;
}

} // namespace orvane
