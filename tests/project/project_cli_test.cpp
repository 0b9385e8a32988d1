// orvane-cli with album projects: plan --save-project, project FILE, make --project.
#include "playback/album_fixture.h"
#include "support/cli_runner.h"
#include "support/test_support.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>

#include <gtest/gtest.h>

using namespace orvane;
using namespace orvane::test;

namespace {

// Each test gets a fresh program folder with a template length library, two 400 × 300 pictures in
// 相册 and an empty out folder; the dry run later shows the templates as 30 and 40 frames long.
class ProjectCli : public ::testing::Test {
protected:
    void SetUp() override {
        writeFixtureLengthsLibrary(program.path(), {30, 40}, 50);
        photos = {writePicture(program.file(QStringLiteral("相册/一.jpg")), QSize(400, 300), Qt::red),
                  writePicture(program.file(QStringLiteral("相册/二.jpg")), QSize(400, 300), Qt::blue)};
        project = program.file(QStringLiteral("相册/婚礼.orvane"));
        QDir().mkpath(program.file(QStringLiteral("out")));
    }

    // Plans an album of both photos with seed 3 and saves it as the project file; the photos are
    // appended after the options.
    CliRun savePlan() const {
        return runCli(QStringList{QStringLiteral("plan"), QStringLiteral("--program-dir"), program.path(),
                                  QStringLiteral("--seed"), QStringLiteral("3"),
                                  QStringLiteral("--save-project"), project} +
                      photos);
    }

    TempProgramFolder program;
    QStringList photos;
    QString project;
};

TEST_F(ProjectCli, ThePlannedAlbumIsSavedAndPrintedBack) {
    const CliRun plan = savePlan();
    ASSERT_EQ(plan.exitCode, 0) << plan.err.toStdString();
    ASSERT_TRUE(QFileInfo::exists(project));

    // The project command reads the saved file back and prints it in bracketed sections.
    const CliRun shown =
        runCli({QStringLiteral("project"), QStringLiteral("--program-dir"), program.path(), project});
    ASSERT_EQ(shown.exitCode, 0) << shown.err.toStdString();
    QStringList sections;
    for (const QString& line : shown.out.split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1Char('[')))
            sections.append(line);
    EXPECT_EQ(sections, QStringList({QStringLiteral("[photos]"), QStringLiteral("[templates]"),
                                     QStringLiteral("[effects]"), QStringLiteral("[music]"),
                                     QStringLiteral("[lyrics]"), QStringLiteral("[messages]")}));
    // A photo line holds its number, name without extension, width, height, status and full path,
    // tab-separated.
    EXPECT_TRUE(shown.out.contains(QStringLiteral("1\t一\t400\t300\t完成\t") + photos[0] + QLatin1Char('\n')))
        << shown.out.toStdString();
    EXPECT_TRUE(shown.out.contains(QStringLiteral("\t模板0\t")));
    EXPECT_TRUE(shown.out.contains(QStringLiteral("\t模板1\t")));
    // Ending on the header means no messages were printed.
    EXPECT_TRUE(shown.out.endsWith(QStringLiteral("[messages]\n")));
}

TEST_F(ProjectCli, ADamagedProjectEndsWithExitCodeOneAndItsReason) {
    struct Case {
        const char* label;
        QByteArray bytes;
        QString reason;
    };
    // Reasons name the file with native separators, except the newer-version one.
    const QString shown = QDir::toNativeSeparators(project);
    const Case cases[] = {
        {"truncated", "{\"format\": \"orvane-album\", \"version\": 1, \"photos\": [",
         QStringLiteral("相册工程已损坏，无法打开： ") + shown},
        {"newer", "{\"format\": \"orvane-album\", \"version\": 3}",
         QStringLiteral("此相册工程由较新版本的 Orvane 保存，无法打开")},
        {"foreign", "hello", QStringLiteral("不是 Orvane 相册工程，无法打开： ") + shown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case overwrites the whole file, so no case sees the one before.
        writeFile(project, c.bytes);
        const CliRun run =
            runCli({QStringLiteral("project"), QStringLiteral("--program-dir"), program.path(), project});
        EXPECT_EQ(run.exitCode, 1);
        // The reason follows the messages header directly and no photo section is printed.
        EXPECT_TRUE(run.out.contains(QStringLiteral("[messages]\n") + c.reason)) << run.out.toStdString();
        EXPECT_FALSE(run.out.contains(QStringLiteral("[photos]")));
    }
    // Leaving out the project file is a usage error, exit code 2, apart from a damaged file's 1.
    EXPECT_EQ(runCli({QStringLiteral("project"), QStringLiteral("--program-dir"), program.path()}).exitCode,
              2);
}

TEST_F(ProjectCli, MakeProducesTheAlbumOfAProject) {
    // The plan must be saved before make can read the project.
    ASSERT_EQ(savePlan().exitCode, 0);
    // The photos no longer lie beside the command: the project knows where they are.
    const QStringList make = {QStringLiteral("make"),
                              QStringLiteral("--program-dir"),
                              program.path(),
                              QStringLiteral("--type"),
                              QStringLiteral("VCD"),
                              QStringLiteral("--name"),
                              QStringLiteral("工程相册"),
                              QStringLiteral("-o"),
                              program.file(QStringLiteral("out")),
                              QStringLiteral("--size"),
                              QStringLiteral("320x176"),
                              QStringLiteral("--sd"),
                              QStringLiteral("--project"),
                              project};
    // The dry run prints the plan rows: 模板0 from 0 for 30 frames, 模板1 from 30 for 40, then the
    // ending row from 70, with photos read from the paths stored in the project.
    const CliRun dry = runCli(make + QStringList{QStringLiteral("--dry-run")});
    ASSERT_EQ(dry.exitCode, 0) << dry.err.toStdString();
    EXPECT_TRUE(dry.out.contains(QStringLiteral("\t模板0\t0\t30\n1\t1\t模板1\t30\t40\n-\t-\t结尾\t70\t")))
        << dry.out.toStdString();

    // Photos on the command line add to the project's album.
    const QString third = writePicture(program.file(QStringLiteral("三.jpg")), QSize(400, 300), Qt::green);
    const CliRun more = runCli(make + QStringList{QStringLiteral("--dry-run"), third});
    ASSERT_EQ(more.exitCode, 0) << more.err.toStdString();
    // The added photo brings a third row, numbered 2.
    EXPECT_TRUE(more.out.contains(QStringLiteral("\n2\t"))) << more.out.toStdString();
    // The caption row and three templates.
    EXPECT_EQ(more.out.count(QStringLiteral("\t模板")), 1 + 3) << more.out.toStdString();

    const QString frames = program.file(QStringLiteral("frames"));
    // --frames 20,45 also writes those album frames as pictures into the frames folder, such as
    // render-45.png.
    const CliRun produced = runCli(make + QStringList{QStringLiteral("--frames"), QStringLiteral("20,45"),
                                                      QStringLiteral("--frames-dir"), frames});
    ASSERT_EQ(produced.exitCode, 0) << produced.err.toStdString() << produced.out.toStdString();
    // The album is written into out under the --name given.
    EXPECT_TRUE(QFileInfo(program.file(QStringLiteral("out/工程相册.mpg"))).size() > 0);
    EXPECT_FALSE(QImage(frames + QStringLiteral("/render-45.png")).isNull());

    // A copy of the arguments names a project file that does not exist; reading fails with exit
    // code 1 and the reason on standard error.
    const CliRun missing = runCli(QStringList(make).replaceInStrings(project, project + QStringLiteral("x")));
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.err.contains(QStringLiteral("相册工程无法读取"))) << missing.err.toStdString();
}

} // namespace
