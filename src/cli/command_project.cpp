// orvane-cli project: what an album project holds, as the windows would open it.
#include "cli/cli_command.h"
#include "cli/cli_interaction.h"
#include "cli/library_loading.h"

#include "album/album_session.h"
#include "project/project_opening.h"

#include <QFileInfo>

namespace orvane::cli {
namespace {

// Prints photos, templates, effects, music and lyrics in that order; the caller adds the messages
// after them.
void printAlbum(const AlbumSession& session) {
    printSectionHeading("photos", {QStringLiteral("序号"), QStringLiteral("照片"), QStringLiteral("宽度"),
                                   QStringLiteral("高度"), QStringLiteral("套版"), QStringLiteral("位置")});
    for (const PhotoRecord& p : session.ListView_daoru_zhaopian)
        printRow({p.xuhao, p.zhaopian, p.kuandu, p.gaodu, p.taoban, p.weizhi});
    printSectionHeading("templates",
                        {QStringLiteral("行"), QStringLiteral("序号"), QStringLiteral("模板"),
                         QStringLiteral("分类"), QStringLiteral("时长"), QStringLiteral("照片匹配"),
                         QStringLiteral("背景图片"), QStringLiteral("透明度")});
    // Used-template row i is paired with background row i. When the background list is shorter, a
    // default BackgroundRecord fills the last two columns.
    for (std::size_t i = 0; i < session.ListView_moban_shiyong.size(); ++i) {
        const UsedTemplateRecord& t = session.ListView_moban_shiyong[i];
        const BackgroundRecord background = i < session.ListView_moban_beijing.size()
                                                ? session.ListView_moban_beijing[i]
                                                : BackgroundRecord{};
        printRow({QString::number(i), t.xuhao, t.moban, t.fenlei, t.shichang, t.zhaopianpipei,
                  background.tupianmingcheng, background.toumingdu});
    }
    printSectionHeading("effects",
                        {QStringLiteral("类型"), QStringLiteral("开始时间"), QStringLiteral("帧数"),
                         QStringLiteral("图片装饰特效"), QStringLiteral("顺序号"), QStringLiteral("X_位置"),
                         QStringLiteral("Y_位置"), QStringLiteral("添加方式")});
    // One column layout serves both effect lists, with a kind label in front to tell their rows
    // apart.
    const auto effects = [](const QString& kind, const std::vector<EffectRecord>& rows) {
        for (const EffectRecord& e : rows)
            printRow({kind, e.kaishishijian, e.zhenshu, e.tupianzhuangshitexiao, e.shunxuhao, e.X_weizhi,
                      e.Y_weizhi, e.tianjiafangshi});
    };
    // The rows of TForm32_ListView_Image come first under their label, then those of
    // TForm33_ListView_Image.
    effects(QStringLiteral("画面"), session.TForm32_ListView_Image);
    effects(QStringLiteral("文字"), session.TForm33_ListView_Image);
    printSectionHeading("music", {QStringLiteral("序号"), QStringLiteral("音乐名称"),
                                  QStringLiteral("音乐时长"), QStringLiteral("位置")});
    for (const MusicRecord& m : session.ListView_daoru_yinyue)
        printRow({m.xuhao, m.yinyuemingcheng, m.yinyueshichang, m.weizhi});
    printSectionHeading("lyrics", {QStringLiteral("序号"), QStringLiteral("歌词名称"), QStringLiteral("位置"),
                                   QStringLiteral("字体"), QStringLiteral("大小"), QStringLiteral("颜色"),
                                   QStringLiteral("简体繁体")});
    for (const LyricRecord& l : session.ListView_daoru_LRC)
        printRow({l.xuhao, l.gecimingcheng, l.weizhi, l.shezhi.ziti, l.shezhi.daxiao, l.shezhi.yanse,
                  l.shezhi.jiantifanti});
}

int runProject(const QStringList& args) {
    // No options of its own beyond what CliOptions handles itself, such as the program folder read
    // below.
    const CliOptions options(args, {}, {});
    if (!options.ok())
        return usageError(options.error());
    if (options.positional().size() != 1)
        return usageError(QStringLiteral("project needs one project file"));
    AlbumSession session;
    CliInteraction interaction;
    if (int rc = loadLibraryForCli(session, options.programDir(), interaction))
        return rc;
    // The path is made absolute before opening, so a relative project path is resolved against the
    // current folder.
    const Result<OpenedProject> opened =
        openProjectInto(session, QFileInfo(options.positional().front()).absoluteFilePath(), interaction);
    // On failure, the reason joins any earlier messages and all of them are printed. Nothing of
    // the album is printed, and the exit code is 1.
    if (!opened) {
        interaction.message(opened.error());
        printMessages(interaction.messages());
        return 1;
    }
    printAlbum(session);
    printMessages(interaction.messages());
    return 0;
}

const CliCommand
    command("project",
            "project [--program-dir DIR] FILE   print what an album project (.orvane) holds\n"
            "\n"
            "  FILE   the project; every file it names is checked and templates are looked up in the\n"
            "         library, as opening it in the window does\n"
            "\n"
            "Sections: [photos] [templates] [effects] [music] [lyrics] [messages]. Exit 1 with the reason "
            "when the file is damaged, foreign or from a newer version.",
            runProject);

} // namespace
} // namespace orvane::cli
