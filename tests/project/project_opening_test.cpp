// Opening a project: moved folders, missing files, the locate-folder re-base and files that are not
// projects or are damaged.
#include "project_fixture.h"

#include "lyrics/lyric_list.h"
#include "lyrics/music_list.h"
#include "photos/photo_list.h"
#include "project/project_opening.h"
#include "project/project_texts.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

using namespace orvane;
using namespace orvane::test;

namespace {

// Each test starts with a two-template library loaded into `session`. reopenedSession gives other
// sessions over the same library, into which projects are opened.
class ProjectOpeningTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(loadLibrary(session, program.path(), namedTemplates(2)));
    }

    // A fresh session on the same library.
    AlbumSession reopenedSession() {
        AlbumSession other;
        other.programFolder = program.path();
        SilentInteraction quiet;
        // EXPECT rather than ASSERT is used because a function that returns a value cannot use
        // ASSERT. A failed load is reported, but the session is still returned.
        EXPECT_TRUE(loadTemplateLibrary(other, quiet));
        return other;
    }

    TempProgramFolder program;
    AlbumSession session;
};

TEST_F(ProjectOpeningTest, AProjectFolderMovedWithItsPhotosOpensWithEveryPathResolved) {
    QTemporaryDir place;
    const QString folder = place.filePath(QStringLiteral("婚礼"));
    QDir().mkpath(folder + QStringLiteral("/照片"));
    // The photos sit in a subfolder of the project folder, so they are stored relative to it and
    // follow the folder when it moves.
    importPhotos(session, folder + QStringLiteral("/照片"), 2);
    // A song outside the folder stays absolute; it is gone when the project is opened.
    QTemporaryDir elsewhere;
    const QString song = elsewhere.filePath(QStringLiteral("歌.mp3"));
    writeFile(song, "ID3");
    MusicRecord music = makeMusicRecord(song, 2000, 0);
    session.ListView_daoru_yinyue.push_back(music);
    // The song is deleted after the save, so on opening it is the only file missing.
    ASSERT_TRUE(saveAlbumProject(session, folder + QStringLiteral("/婚礼.orvane")));
    QFile::remove(song);

    const QString moved = place.filePath(QStringLiteral("搬走/婚礼"));
    QDir().mkpath(place.filePath(QStringLiteral("搬走")));
    // Renaming the whole folder moves the project file and its photos together, one level down
    // under 搬走.
    ASSERT_TRUE(QDir().rename(folder, moved));

    AlbumSession reopened = reopenedSession();
    RecordingInteraction interaction;
    const Result<OpenedProject> opened =
        openProjectInto(reopened, moved + QStringLiteral("/婚礼.orvane"), interaction);
    ASSERT_TRUE(opened.ok()) << opened.error().toStdString();
    EXPECT_EQ(opened->missingFiles, QStringList{song});
    EXPECT_EQ(interaction.messages, QStringList{missingFilesMessage({song})});
    EXPECT_TRUE(interaction.messages.value(0).startsWith(QStringLiteral("以下文件已找不到：")));
    ASSERT_EQ(reopened.ListView_daoru_zhaopian.size(), 2u);
    // Every photo resolves under the moved folder and exists there.
    for (const PhotoRecord& photo : reopened.ListView_daoru_zhaopian)
        EXPECT_TRUE(photo.weizhi.startsWith(moved + QStringLiteral("/照片/")) &&
                    QFileInfo::exists(photo.weizhi))
            << photo.weizhi.toStdString();
    for (const FrameSlotRecord& frame : reopened.ListView_moban_shiyong_canshu) {
        // Frame slots without a photo are skipped; every filled slot must point into the moved
        // folder.
        if (!frame.zhaopianweizhi.isEmpty())
            EXPECT_TRUE(frame.zhaopianweizhi.startsWith(moved));
    }
    // The rest loaded; the missing song keeps its row.
    EXPECT_EQ(reopened.ListView_moban_shiyong.size(), session.ListView_moban_shiyong.size());
    // The missing song keeps its row, with its original absolute path.
    ASSERT_EQ(reopened.ListView_daoru_yinyue.size(), 1u);
    EXPECT_EQ(reopened.ListView_daoru_yinyue[0].weizhi, song);
}

TEST_F(ProjectOpeningTest, LocatingAMovedFolderRebasesEveryPathThatSharedIt) {
    struct Case {
        const char* label;
        QString movedFrom; // relative to the old place
        QString movedTo;   // relative to the new place
        QString located;   // the folder the user chooses, relative to the new place
    };
    // In both cases everything is saved with absolute paths, and one folder is then renamed into
    // the new place. Choosing the moved folder must re-base every path under it, whether that
    // folder held the files directly or held them further down.
    const Case cases[] = {
        // The photo folder itself was moved: the user picks it.
        {"photo folder", QStringLiteral("素材/照片"), QStringLiteral("新照片"), QStringLiteral("新照片")},
        // The folder above photos and songs was moved: picking it finds both.
        {"parent folder", QStringLiteral("素材"), QStringLiteral("移动后/素材2"),
         QStringLiteral("移动后/素材2")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        QTemporaryDir oldPlace;
        QTemporaryDir newPlace;
        QDir().mkpath(oldPlace.filePath(QStringLiteral("素材/照片")));
        // The lyric folder lies inside the photo folder, so moving either folder moves the lyric
        // along with the photos.
        QDir().mkpath(oldPlace.filePath(QStringLiteral("素材/照片/歌")));
        AlbumSession album;
        ASSERT_NO_FATAL_FAILURE(loadLibrary(album, program.path(), namedTemplates(2)));
        // Three photos and the one lyric added below make the four files that go missing.
        importPhotos(album, oldPlace.filePath(QStringLiteral("素材/照片")), 3);
        const QString lyric = oldPlace.filePath(QStringLiteral("素材/照片/歌/一.lrc"));
        writeFile(lyric, "[00:01.00]一\n");
        SilentInteraction quiet;
        importLyrics(album, {lyric}, quiet);
        ASSERT_EQ(album.ListView_daoru_LRC.size(), 1u);
        // Saved elsewhere: every path absolute.
        const QString file = newPlace.filePath(QStringLiteral("相册.orvane"));
        // The project is saved in newPlace, outside the old folders, so every path is stored
        // absolute and breaks when the old folder moves.
        ASSERT_TRUE(saveAlbumProject(album, file));
        const QString target = newPlace.filePath(c.movedTo);
        // The parent of the target is created first, so the rename can move a folder into a nested
        // path such as 移动后/素材2.
        QDir().mkpath(QFileInfo(target).absolutePath());
        ASSERT_TRUE(QDir().rename(oldPlace.filePath(c.movedFrom), target));

        AlbumSession reopened = reopenedSession();
        RecordingInteraction interaction;
        ScriptedPrompts prompts;
        // One located folder is queued. locateMissing pops it on the first call and would return
        // an empty string on any later call.
        prompts.locatedFolders.push_back(newPlace.filePath(c.located));
        // The callback forwards to the scripted prompts, so the test can count how often it is
        // asked and read the message it was given.
        const Result<OpenedProject> opened =
            openProjectInto(reopened, file, interaction, [&](const QString& message, const QString& first) {
                return prompts.locateMissing(message, first);
            });
        ASSERT_TRUE(opened.ok()) << opened.error().toStdString();
        // Asked once, for all four files at once.
        ASSERT_EQ(prompts.missingMessages.size(), 1);
        EXPECT_EQ(prompts.missingMessages[0].count(QLatin1Char('\n')), 4);
        // After the re-base nothing is left missing, and no further message is shown through the
        // interaction.
        EXPECT_TRUE(opened->missingFiles.isEmpty())
            << opened->missingFiles.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(interaction.messages.isEmpty());
        for (const PhotoRecord& photo : reopened.ListView_daoru_zhaopian)
            EXPECT_TRUE(QFileInfo::exists(photo.weizhi)) << photo.weizhi.toStdString();
        for (const FrameSlotRecord& frame : reopened.ListView_moban_shiyong_canshu)
            EXPECT_TRUE(frame.zhaopianweizhi.isEmpty() || QFileInfo::exists(frame.zhaopianweizhi));
        EXPECT_TRUE(QFileInfo::exists(reopened.ListView_daoru_LRC.at(0).weizhi));
        // The lyric's settings carry a path of their own, and it is re-based to the same new path
        // as the lyric record.
        EXPECT_EQ(reopened.ListView_daoru_LRC.at(0).shezhi.weizhi, reopened.ListView_daoru_LRC.at(0).weizhi);
    }
}

// A project document with one change made to it.
QByteArray editedDocument(const QByteArray& valid, const std::function<void(QJsonObject&)>& edit) {
    // The valid saved document is parsed, `edit` changes its root object, and the result is
    // serialised again. Each case therefore differs from a good project only in the field its edit
    // touches.
    QJsonObject root = QJsonDocument::fromJson(valid).object();
    edit(root);
    return QJsonDocument(root).toJson();
}

TEST_F(ProjectOpeningTest, DamagedOrForeignFilesAreRefusedAndTheOpenAlbumStaysAsItWas) {
    importPhotos(session, program.path(), 2);
    const QString good = program.file(QStringLiteral("好.orvane"));
    ASSERT_TRUE(saveAlbumProject(session, good));
    const QByteArray valid = readFile(good);
    const QString file = program.file(QStringLiteral("坏.orvane"));
    // Refusal messages name the file with native separators, so the expected texts are built from
    // this form of the path.
    const QString shown = QDir::toNativeSeparators(file);
    // A real picture beside the project, which the ".." case must end up pointing at.
    const QByteArray outside =
        writePicture(program.file(QStringLiteral("外面.jpg")), QSize(400, 300), Qt::red).toUtf8();

    // A valid document that holds nothing but 100,000 photo paths. The refusal can therefore come
    // only from the number of rows, not from bad content.
    QByteArray hugeList = "{\"format\":\"orvane-album\",\"version\":1,\"photos\":[";
    for (int i = 0; i < 100000; ++i)
        hugeList += (i ? ",{" : "{") + QByteArray("\"weizhi\":\"p") + QByteArray::number(i) + ".jpg\"}";
    hugeList += "]}";

    struct Case {
        const char* label;
        QByteArray bytes;
        QString refusal; // empty: it loads
    };
    // An empty file, bytes that are not JSON, a JSON list and a wrong format field are refused as
    // foreign. Truncated JSON, wrong value types and bad rows in a document of the right format
    // are refused as damaged. Only the newerVersion text carries no file name.
    const Case cases[] = {
        {"empty file", QByteArray(), project_text::foreign.arg(shown)},
        {"truncated JSON", valid.left(valid.size() / 2), project_text::damaged.arg(shown)},
        {"not JSON", "\xff\xd8\xff\xe0 JFIF", project_text::foreign.arg(shown)},
        {"a JSON list", "[1, 2]", project_text::foreign.arg(shown)},
        {"wrong format field",
         editedDocument(
             valid,
             [](QJsonObject& r) { r.insert(QStringLiteral("format"), QStringLiteral("other-album")); }),
         project_text::foreign.arg(shown)},
        {"newer version",
         editedDocument(valid, [](QJsonObject& r) { r.insert(QStringLiteral("version"), 2); }),
         project_text::newerVersion},
        {"version as text",
         editedDocument(valid,
                        [](QJsonObject& r) { r.insert(QStringLiteral("version"), QStringLiteral("1")); }),
         project_text::damaged.arg(shown)},
        {"a list of the wrong type",
         editedDocument(valid, [](QJsonObject& r) { r.insert(QStringLiteral("photos"), QJsonObject()); }),
         project_text::damaged.arg(shown)},
        {"a row that is no record",
         editedDocument(valid, [](QJsonObject& r) { r.insert(QStringLiteral("music"), QJsonArray{42}); }),
         project_text::damaged.arg(shown)},
        {"a number where text belongs",
         editedDocument(valid,
                        [](QJsonObject& r) {
                            // QJsonArray and QJsonObject values are copies, so the edited photo
                            // has to be written back into the array, and the array back into the
                            // root.
                            QJsonArray photos = r.value(QStringLiteral("photos")).toArray();
                            QJsonObject first = photos[0].toObject();
                            first.insert(QStringLiteral("kuandu"), 400);
                            photos[0] = first;
                            r.insert(QStringLiteral("photos"), photos);
                        }),
         project_text::damaged.arg(shown)},
        {"a frame of no template",
         editedDocument(valid,
                        [](QJsonObject& r) {
                            QJsonArray frames = r.value(QStringLiteral("frames")).toArray();
                            QJsonObject first = frames[0].toObject();
                            // The first frame is pointed at a hanghao of "7", which the label
                            // calls a frame of no template; the open refuses it as damaged.
                            first.insert(QStringLiteral("hanghao"), QStringLiteral("7"));
                            frames[0] = first;
                            r.insert(QStringLiteral("frames"), frames);
                        }),
         project_text::damaged.arg(shown)},
        {"100,000 photo rows", hugeList, project_text::tooManyPhotos.arg(shown).arg(30000)},
        // A relative path climbing out of the project folder is still a path: it resolves and loads.
        {"paths with ..",
         editedDocument(valid,
                        [&](QJsonObject& r) {
                            // 子/../外面.jpg collapses to the picture beside the project, so this
                            // document loads and the photo path is checked against `outside`.
                            QJsonArray photos = r.value(QStringLiteral("photos")).toArray();
                            QJsonObject first = photos[0].toObject();
                            first.insert(QStringLiteral("weizhi"), QStringLiteral("子/../外面.jpg"));
                            photos[0] = first;
                            r.insert(QStringLiteral("photos"), photos);
                        }),
         QString()},
    };
    // Each case first opens the good project into a new session. `before` is therefore a loaded
    // album, and a refused open must leave it unchanged.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        AlbumSession open = reopenedSession();
        SilentInteraction quiet;
        ASSERT_TRUE(openProjectInto(open, good, quiet).ok());
        const QByteArray before = albumDocument(open);
        // Every case overwrites the same 坏.orvane, so `shown` in the expected texts is the same
        // file each time.
        writeFile(file, c.bytes);
        RecordingInteraction interaction;
        const Result<OpenedProject> opened = openProjectInto(open, file, interaction);
        if (c.refusal.isEmpty()) {
            ASSERT_TRUE(opened.ok()) << opened.error().toStdString();
            // The stored path is the normalised absolute path that writePicture returned, with no
            // ".." left in it.
            EXPECT_EQ(open.ListView_daoru_zhaopian.at(0).weizhi, QString::fromUtf8(outside));
            EXPECT_TRUE(interaction.messages.isEmpty());
            continue;
        }
        ASSERT_FALSE(opened.ok());
        // The error only has to start with the refusal text; anything after it is not checked.
        EXPECT_TRUE(opened.error().startsWith(c.refusal)) << opened.error().toStdString();
        EXPECT_EQ(albumDocument(open), before);
    }
}

} // namespace
