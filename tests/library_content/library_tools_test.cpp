// The tools around the sample library: orvane-cli lists it and draws contact sheets of its templates; the
// builder refuses template sources whose parameters and movie disagree.
#include "library_content/built_library.h"

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace orvane {
namespace {

using test::TempProgramFolder;

// An exit code of −1 with empty output means the tool did not finish.
struct ToolRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// The tool is run from the binary folder, and the helper waits up to 300000 ms, five minutes. If
// the tool fails to start or times out, the default run is returned. Both output streams are
// decoded as UTF-8.
ToolRun runTool(const QString& tool, const QStringList& args) {
    QProcess process;
    process.start(QDir(test::binaryFolder()).filePath(tool), args);
    ToolRun run;
    if (!process.waitForFinished(300000))
        return run;
    run.exitCode = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

TEST(SampleLibraryCliTest, TemplatesListsEveryTemplateWithItsClassAndCounts) {
    TempProgramFolder folder;
    ASSERT_NO_FATAL_FAILURE(test::copyBuiltTemplates(folder.path()));
    const ToolRun run =
        runTool(QStringLiteral("orvane-cli"),
                {QStringLiteral("templates"), QStringLiteral("--program-dir"), folder.path()});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // SkipEmptyParts drops the empty piece after the final newline.
    QStringList rows = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_FALSE(rows.isEmpty());
    rows.removeFirst(); // captions
    // 序号, 模板, 类型, 横照片, 竖照片, 时长, 分类 - advanced first, then landscape, then portrait.
    const QStringList expected{
        QStringLiteral("7\t恋恋风尘\t高级模板\t1\t1\t00:00:08\t综合模板"),
        QStringLiteral("8\t时光胶片\t高级模板\t2\t1\t00:00:08\t综合模板"),
        QStringLiteral("9\t幸福拼图\t高级模板\t2\t2\t00:00:09\t综合模板"),
        QStringLiteral("10\t双城记忆\t高级模板\t2\t0\t00:00:07\t综合模板"),
        QStringLiteral("11\t姐妹花\t高级模板\t0\t3\t00:00:07\t综合模板"),
        QStringLiteral("0\t浪漫时光\t单张模板\t1\t0\t00:00:07\t横照模板"),
        QStringLiteral("1\t光影流年\t单张模板\t1\t0\t00:00:06\t横照模板"),
        QStringLiteral("2\t时光相框\t单张模板\t1\t0\t00:00:08\t横照模板"),
        QStringLiteral("3\t清新假日\t单张模板\t1\t0\t00:00:06\t横照模板"),
        QStringLiteral("6\t经典相册\t单张模板\t1\t0\t00:00:07\t横照模板"),
        QStringLiteral("4\t花语倩影\t单张模板\t0\t1\t00:00:07\t竖照模板"),
        QStringLiteral("5\t青春纪念\t单张模板\t0\t1\t00:00:06\t竖照模板"),
        QStringLiteral("6\t经典相册\t单张模板\t0\t1\t00:00:07\t竖照模板"),
    };
    // Rows are compared in full and in order, with tab-separated fields. Number 6 appears twice,
    // once with counts 1 0 and once with 0 1, so a template offered both ways yields a row for
    // each way.
    EXPECT_EQ(rows, expected);
}

TEST(SampleLibraryCliTest, PreviewTemplateDrawsTheFramesOfATemplateWithPhotos) {
    TempProgramFolder folder;
    ASSERT_NO_FATAL_FAILURE(test::copyBuiltTemplates(folder.path()));
    QTemporaryDir out;
    const ToolRun run =
        runTool(QStringLiteral("orvane-cli"),
                {QStringLiteral("preview-template"), QStringLiteral("6"), QStringLiteral("--program-dir"),
                 folder.path(), QStringLiteral("--out"), out.path(), QStringLiteral("--photos"),
                 QDir(test::binaryFolder()).filePath(QStringLiteral("demo-photos"))});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // A template offered both ways gets a sheet for each way.
    for (const char* name : {"template-06-heng.png", "template-06-shu.png"}) {
        const QImage sheet(QDir(out.path()).filePath(QLatin1String(name)));
        ASSERT_FALSE(sheet.isNull()) << name;
        // Five frames and the prepared pictures in two rows of three 640 x 360 cells.
        EXPECT_GE(sheet.width(), 3 * 640);
        EXPECT_GE(sheet.height(), 2 * 360);
        // The first frame (the hand-over picture) and the middle frame (the template) differ.
        const QImage first = sheet.copy(20, 76, 640, 360);
        const QImage middle = sheet.copy(20 + 2 * 660, 76, 640, 360);
        EXPECT_NE(first, middle);
    }
    // Scratch is cleaned up: the preview tree is gone.
    EXPECT_FALSE(QFileInfo::exists(folder.file(QStringLiteral("vevevev/wj_y_l"))));
}

TEST(SampleLibraryCliTest, PreviewTemplateShowsTheFramesAsked) {
    TempProgramFolder folder;
    ASSERT_NO_FATAL_FAILURE(test::copyBuiltTemplates(folder.path()));
    QTemporaryDir out;
    const ToolRun run =
        runTool(QStringLiteral("orvane-cli"),
                {QStringLiteral("preview-template"), QStringLiteral("0"), QStringLiteral("--frames"),
                 QStringLiteral("0,12"), QStringLiteral("--program-dir"), folder.path(),
                 QStringLiteral("--out"), out.path(), QStringLiteral("--photos"),
                 QDir(test::binaryFolder()).filePath(QStringLiteral("demo-photos"))});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QImage sheet(QDir(out.path()).filePath(QStringLiteral("template-00.png")));
    ASSERT_FALSE(sheet.isNull());
    // Two frames and the pictures fit one row; the hand-over picture fades between the two frames.
    EXPECT_LT(sheet.height(), 2 * 360);
    // The first cell at x 20 is compared with the second cell at x 680, which is 20 + 660.
    EXPECT_NE(sheet.copy(20, 76, 640, 360), sheet.copy(680, 76, 640, 360));
}

TEST(SampleLibraryCliTest, PreviewTemplateRefusesBadArguments) {
    TempProgramFolder folder;
    ASSERT_NO_FATAL_FAILURE(test::copyBuiltTemplates(folder.path()));
    struct Case {
        QStringList args;
        int exitCode;
        const char* message;
    };
    // Each case supplies the arguments after the subcommand, the expected exit code and a text
    // that must appear on stderr.
    const Case cases[] = {
        {{QStringLiteral("first")}, 2, "no template number"},
        {{QStringLiteral("0"), QStringLiteral("--frames"), QStringLiteral("1,x")},
         2,
         "--frames takes frame numbers"},
    };
    for (const Case& c : cases) {
        // The full command line is preview-template, then the case's arguments, then
        // --program-dir.
        const ToolRun run = runTool(QStringLiteral("orvane-cli"),
                                    QStringList{QStringLiteral("preview-template")} + c.args +
                                        QStringList{QStringLiteral("--program-dir"), folder.path()});
        EXPECT_EQ(run.exitCode, c.exitCode) << c.message;
        EXPECT_TRUE(run.err.contains(QLatin1String(c.message))) << run.err.toStdString();
    }
}

TEST(SampleLibraryCliTest, PreviewTemplateRefusesATemplateThatDoesNotExistAndCleansUp) {
    TempProgramFolder folder;
    ASSERT_NO_FATAL_FAILURE(test::copyBuiltTemplates(folder.path()));
    const ToolRun run =
        runTool(QStringLiteral("orvane-cli"), {QStringLiteral("preview-template"), QStringLiteral("99"),
                                               QStringLiteral("--program-dir"), folder.path()});
    // An unknown template exits with 1, while the bad-argument cases exit with 2.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("no template 99"))) << run.err.toStdString();
    // The scratch folder for the refused run must not remain.
    EXPECT_FALSE(QFileInfo::exists(folder.file(QStringLiteral("vevevev/wj_0_or_2/wjj_00_j_y"))));
}

// A one-template library source with the pieces a test replaces.
struct BrokenTemplate {
    // what labels the case in the trace, and message is the text expected on the builder's stderr.
    const char* what;
    QString parameters;
    QString movie;
    const char* message;
};

// %1 becomes mbdx, the frame count, and %2 becomes the xpkd picture width. The defaults of 50 and
// 1920 match goodMovie's op of 50 and its 1920 × 1080 assets.
QString goodParameters(const QString& frames = QStringLiteral("50"),
                       const QString& width = QStringLiteral("1920")) {
    return QStringLiteral(
               "[0]\nsl=|pic_1|\n[1]\nmblx=单张横照\nmbfl=测试\nxpsl=1\nxpkd=|%2|\nxpgd=|1080|\nszhz=|heng|\n"
               "xpjpgmc=|pic_1|\nmbdx=%1\nwxcs01=|10|\nwxcs02=|a|\nwxcs03=|b|\nwxcs04=|b|\n"
               "[l_x_k_t_r_w_w_j_s_y]\nl_x_k_t_r_w_w_j_s_y_m_c=测试\nl_x_k_t_r_w_w_j_s_y=k_t_r_w_s_y_l_x\n")
        .arg(frames, width);
}

// %1 puts the hand-over asset first when handOver is set, and %2 puts an extra layer before the
// two image layers. With the defaults, the movie agrees with goodParameters.
QString goodMovie(const QString& extraLayer = QString(), bool handOver = true) {
    return QStringLiteral(R"({"op": 50,
 "orvane": {"variables": {"l_x_z_y_l_f_c_x_c": "l_x_z_m_v_f_c_s_y_y_lx_c_w_j", "num_stop": "0"},
            "bindings": [{"variable": "num_stop", "layer": "wj_y_l_b_j", "opacity": "100 - value"}]},
 "assets": [%1{"id": "bg", "w": 1920, "h": 1080, "p": "wj_y_l_b_j.jpg"}, {"id": "p", "w": 1920, "h": 1080, "p": "pic_1.jpg"}],
 "layers": [%2{"ty": "image", "nm": "pic_1", "refId": "p"}, {"ty": "image", "nm": "wj_y_l_b_j", "refId": "bg"}]})")
        .arg(handOver ? QStringLiteral(
                            R"({"id": "h", "w": 1920, "h": 1080, "u": "../../pic/", "p": "picture_0.jpg"}, )")
                      : QString(),
             extraLayer);
}

TEST(SampleLibraryBuilderTest, RefusesTemplatesWhoseParametersAndMovieDisagree) {
    // Each case breaks exactly one piece. For example, "frame count" declares 60 frames against
    // the movie's op of 50.
    const BrokenTemplate cases[] = {
        {"frame count", goodParameters(QStringLiteral("60")), goodMovie(),
         "mbdx is 60 but the movie has 50 frames"},
        {"picture size", goodParameters(QStringLiteral("50"), QStringLiteral("1280")), goodMovie(),
         "pic_1.jpg is declared 1920 x 1080"},
        {"hand-over", goodParameters(), goodMovie(QString(), false), "hand-over picture"},
        {"shape layer", goodParameters(),
         goodMovie(QStringLiteral(R"({"ty": "shape", "nm": "box", "shapes": []}, )")), "shape layers"},
        {"marker", QString(goodParameters()).remove(QStringLiteral("l_x_k_t_r_w_w_j_s_y=k_t_r_w_s_y_l_x\n")),
         goodMovie(), "library marker"},
    };
    for (const BrokenTemplate& c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh source and program folders for each case keep one case's output from affecting the
        // next.
        QTemporaryDir source;
        QTemporaryDir program;
        test::writeFile(source.filePath(QStringLiteral("templates/01-test/template.ini")),
                        c.parameters.toUtf8());
        test::writeFile(source.filePath(QStringLiteral("templates/01-test/movie.json")), c.movie.toUtf8());
        const ToolRun run =
            runTool(QStringLiteral("orvane-library-builder"),
                    {QStringLiteral("--source"), source.path(), QStringLiteral("--program-dir"),
                     program.path(), QStringLiteral("--only"), QStringLiteral("templates")});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.contains(QLatin1String(c.message))) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QStringLiteral("01-test"))) << "the failure names the template folder";
        // A refused build must not leave the template's packed output behind.
        EXPECT_FALSE(
            QFileInfo::exists(program.filePath(QStringLiteral("vevevev/wj_0_or_2/wjj_02/mb001.rar"))));
    }
    // The same source without the fault builds.
    QTemporaryDir source;
    QTemporaryDir program;
    test::writeFile(source.filePath(QStringLiteral("templates/01-test/template.ini")),
                    goodParameters().toUtf8());
    test::writeFile(source.filePath(QStringLiteral("templates/01-test/movie.json")), goodMovie().toUtf8());
    const ToolRun run = runTool(QStringLiteral("orvane-library-builder"),
                                {QStringLiteral("--source"), source.path(), QStringLiteral("--program-dir"),
                                 program.path(), QStringLiteral("--only"), QStringLiteral("templates")});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(QFileInfo::exists(program.filePath(QStringLiteral("vevevev/wj_0_or_2/wjj_02/mb001.rar"))));
}

} // namespace
} // namespace orvane
