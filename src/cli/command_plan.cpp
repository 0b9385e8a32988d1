// orvane-cli plan: import photos as the photo window does and print the album plan that matching made.
#include "cli/cli_command.h"
#include "cli/cli_interaction.h"
#include "cli/library_loading.h"
#include "cli/plan_edits.h"
#include "cli/plan_effects.h"

#include "album/album_session.h"
#include "album/log.h"
#include "flows/combo_import.h"
#include "flows/photo_import.h"
#include "matching/combo_templates.h"
#include "project/project_opening.h"

#include <QFileInfo>

#include <cstdio>
#include <functional>

namespace orvane::cli {
namespace {

// Prints the photos, templates and frames sections in that order, then any extra sections, then
// the messages. An empty moreSections adds nothing, and the refused combo import relies on that.
void printPlan(const AlbumSession& session, const QStringList& messages,
               const std::function<void()>& moreSections = {}) {
    printSectionHeading("photos", {QStringLiteral("序号"), QStringLiteral("照片"), QStringLiteral("宽度"),
                                   QStringLiteral("高度"), QStringLiteral("套版")});
    // Each row lists the record's fields in the same order as the heading's columns, so a column
    // added to one must be added to the other.
    for (const PhotoRecord& p : session.ListView_daoru_zhaopian)
        printRow({p.xuhao, p.zhaopian, p.kuandu, p.gaodu, p.taoban});
    printSectionHeading("templates", {QStringLiteral("序号"), QStringLiteral("模板"), QStringLiteral("分类"),
                                      QStringLiteral("照片匹配"), QStringLiteral("编号")});
    for (const UsedTemplateRecord& t : session.ListView_moban_shiyong)
        printRow({t.xuhao, t.moban, t.fenlei, t.zhaopianpipei, t.bianhao});
    printSectionHeading(
        "frames", {QStringLiteral("行号"), QStringLiteral("横照或竖照"), QStringLiteral("picture"),
                   QStringLiteral("照片位置行号"), QStringLiteral("mobanchicun_width"),
                   QStringLiteral("mobanchicun_height"), QStringLiteral("jiancai_left_x"),
                   QStringLiteral("jiancai_top_y"), QStringLiteral("jiancai_width"),
                   QStringLiteral("jiancai_height"), QStringLiteral("剪裁标记"),
                   QStringLiteral("shizhong_jiancai_left_x"), QStringLiteral("shizhong_jiancai_top_x"),
                   QStringLiteral("shizhong_jiancai_width"), QStringLiteral("shizhong_jiancai_height")});
    // Fifteen fields per row, one for each of the fifteen frame headings above, in the same order.
    for (const FrameSlotRecord& f : session.ListView_moban_shiyong_canshu)
        printRow({f.hanghao, f.henghuoshu, f.picture, f.zhaopianweizhihanghao, f.mobanchicun_width,
                  f.mobanchicun_height, f.jiancai_left_x, f.jiancai_top_y, f.jiancai_width, f.jiancai_height,
                  f.jiancaibiaoji, f.shizhong_jiancai_left_x, f.shizhong_jiancai_top_x,
                  f.shizhong_jiancai_width, f.shizhong_jiancai_height});
    // The check matters because calling an empty std::function throws std::bad_function_call.
    if (moreSections)
        moreSections();
    printMessages(messages);
}

// The combo add of the photo window: choose combo template `number`, check the photos, import.
int addWithCombo(AlbumSession& session, const QString& number, const QStringList& photos,
                 CliInteraction& interaction, const std::vector<PlanEdit>& edits,
                 const PlanEffectOptions& effects) {
    // ok stays false for text such as "x", which toInt turns into 0. The range check below rejects
    // either case.
    bool ok = false;
    const int k = number.toInt(&ok);
    // The combo list is built before the check, so the bound and the count in the error message
    // both come from the loaded library. With 3 combo templates, "--combo 4" fails and "--combo 1"
    // picks row 0.
    buildComboList(session, interaction);
    if (!ok || k < 1 || k > int(session.ListView_zuhemoban.size()))
        return usageError(QStringLiteral("--combo %1: the library has %2 combo templates")
                              .arg(number)
                              .arg(session.ListView_zuhemoban.size()));
    // K is numbered from 1 as the combo list shows, so row k - 1 is chosen.
    chooseComboRow(session, k - 1, interaction);
    // The row is chosen, then the combo allocation, then the photos, which is the window's order.
    applyAllocationChoice(session, AllocationChoice::ComboTemplate);
    // Any outcome other than Import prints the plan as it stands, without effect sections and
    // without importing, and exits with 1.
    if (selectComboPhotos(session, photos, interaction) != ComboSelection::Import) {
        // A window would open the file dialog again; here the photos given are all there is.
        printPlan(session, interaction.messages());
        return 1;
    }
    // The hooks are filled from the effect options before the import so that runComboImport
    // receives them.
    ImportHooks hooks;
    preparePlanImport(session, effects, hooks);
    runComboImport(session, interaction, hooks);
    // Hand edits come after the import and before the effect steps, in the same order as the
    // matching path in runPlan.
    applyPlanEdits(session, interaction, edits);
    runPlanEffectSteps(session, effects, interaction);
    printPlan(session, interaction.messages(), [&] { printPlanEffectSections(session, effects); });
    // Exit code 1 when the import left ListView_daoru_zhaopian empty.
    return session.ListView_daoru_zhaopian.empty() ? 1 : 0;
}

// --save-project FILE: the planned album as a project, once the plan is printed.
int savePlannedProject(int rc, const AlbumSession& session, const CliOptions& options) {
    // A nonzero rc passes through unchanged, so a refused plan never writes a project. Without
    // --save-project, a successful plan keeps its 0.
    if (rc != 0 || !options.has(QStringLiteral("--save-project")))
        return rc;
    // A failed save replaces the plan's 0 with complain()'s code, after its reason is printed.
    if (Status saved = saveAlbumProject(session, options.value(QStringLiteral("--save-project"))); !saved)
        return complain(saved.error());
    return 0;
}

int runPlan(const QStringList& args) {
    // The listed options take a value, including those named by planEffectValueOptions(); --yes
    // and --verbose are bare flags.
    const CliOptions options(args,
                             QStringList{QStringLiteral("--combo"), QStringLiteral("--edits"),
                                         QStringLiteral("--edit"), QStringLiteral("--save-project")} +
                                 planEffectValueOptions(),
                             {QStringLiteral("--yes"), QStringLiteral("--verbose")});
    if (!options.ok())
        return usageError(options.error());
    // Lines from the --edits files come before the --edit values. One malformed edit stops the
    // command here, before the library is loaded.
    const auto edits =
        parsePlanEdits(options.values(QStringLiteral("--edits")), options.values(QStringLiteral("--edit")));
    if (!edits)
        return usageError(edits.error());
    PlanEffectOptions effects;
    // An empty optional means the effect options were read into effects without error.
    if (const auto error = readPlanEffectOptions(options, effects))
        return usageError(*error);
    if (options.positional().isEmpty())
        return usageError(QStringLiteral("plan needs at least one photo"));
    // A file dialog hands over full paths; so does the command line.
    QStringList photos;
    // Relative paths are resolved against the current folder, so "a.jpg" becomes the full path of
    // a.jpg there.
    for (const QString& photo : options.positional())
        photos.append(QFileInfo(photo).absoluteFilePath());
    // Set before the library loads, so loading also logs its details.
    setLogVerbose(options.has(QStringLiteral("--verbose")));
    AlbumSession session;
    CliInteraction interaction(options.has(QStringLiteral("--yes")));
    // A nonzero code from loading ends the command, with its reason already on stderr.
    if (int rc = loadLibraryForCli(session, options.programDir(), interaction))
        return rc;
    // --combo replaces template matching entirely. Its exit code still goes through
    // savePlannedProject.
    if (options.has(QStringLiteral("--combo")))
        return savePlannedProject(addWithCombo(session, options.value(QStringLiteral("--combo")), photos,
                                               interaction, *edits, effects),
                                  session, options);
    // Hooks, import, hand edits, effect steps, print: the same sequence as addWithCombo, with
    // library matching in place of the combo import.
    ImportHooks hooks;
    preparePlanImport(session, effects, hooks);
    addPhotosWithLibraryTemplates(session, photos, interaction, hooks);
    applyPlanEdits(session, interaction, *edits);
    runPlanEffectSteps(session, effects, interaction);
    printPlan(session, interaction.messages(), [&] { printPlanEffectSections(session, effects); });
    // Refused: not one photo could be imported.
    return savePlannedProject(session.ListView_daoru_zhaopian.empty() ? 1 : 0, session, options);
}

// The command's name, its help text and its entry point; main runs the command whose name equals
// the first argument.
const CliCommand command(
    "plan",
    "plan [--program-dir DIR] [--combo K] [--yes] [--verbose] [--edits FILE] [--edit EDIT]... [effect "
    "options] PHOTO...\n"
    "    import photos, match them to templates (or combo template K), apply the hand edits and the effect\n"
    "    options, and print photos, templates, frames and messages\n"
    "\n"
    "    PHOTO...          the photo files (JPEG) to add, in order, as the photo window adds them\n"
    "    --combo K         add them with combo template K (numbered from 1, as the combo list shows) "
    "instead\n"
    "                      of matching them to the library's templates\n"
    "    --yes             answer yes where the program would ask (the default answer is no)\n"
    "    --save-project FILE  save the planned album as an album project (.orvane)\n"
    "    --verbose         log details too\n"
    "    --edits FILE      hand edits, one a line (# and blank lines skipped), applied before --edit\n"
    "    --edit EDIT       one hand edit (repeatable); rows are 0-based, as printed:\n"
    "                        append K | delete T | delete-all | place T F P | swap T F G | preview T |\n"
    "                        preview-library K | crop R OP...\n"
    "                        (OP: in out default auto full fit save undo | drag DX DY | wheel X Y N)\n"
    "    --effects none|text|picture|text,picture   automatic effects after matching (default: system "
    "settings)\n"
    "    --seed N   seed of the album's random generator;  --now HH:MM:SS   time of the group marks\n"
    "    --add-picture N@hh:mm:ss, --add-text C:N@hh:mm:ss   place effects by hand (repeatable)\n"
    "    --place-text every|interval:N|random [--text-category ITEM]   text effects into the templates\n"
    "    --place-picture FAMILY [--picture-gap continuous|random|S]   picture effect combinations\n"
    "    --delete manual-text|auto-text|manual-picture|auto-picture   bulk deletion (repeatable)\n"
    "    --set-background ROW:FILE, --transparency ROW:V|all:V   background rows (ROW from 0)\n"
    "    --overlays F,F,... [--render WxH]   production overlays of album frames (default 1920x1080)\n"
    "    sections [effects] [marks] [backgrounds] [overlays] appear with their options\n"
    "\n"
    "Exit code 1 when not one photo could be imported.",
    runPlan);

} // namespace
} // namespace orvane::cli
