// The effect and background steps of orvane-cli plan: the windows' flows, driven by options.
#include "cli/plan_effects.h"

#include "cli/cli_command.h"

#include "album/album_session.h"
#include "album/interaction.h"
#include "effects/background_pictures.h"
#include "flows/effect_import_hooks.h"
#include "effects/effect_library.h"
#include "effects/effect_records.h"
#include "effects/effect_stepper.h"

#include <QDir>
#include <QRegularExpression>

#include <cstdio>

namespace orvane::cli {

namespace {

// Each of these fourteen names takes a value; planEffectValueOptions returns all of them.
const QString kEffects = QStringLiteral("--effects");
const QString kSeed = QStringLiteral("--seed");
const QString kNow = QStringLiteral("--now");
const QString kAddPicture = QStringLiteral("--add-picture");
const QString kAddText = QStringLiteral("--add-text");
const QString kPlaceText = QStringLiteral("--place-text");
const QString kTextCategory = QStringLiteral("--text-category");
const QString kPlacePicture = QStringLiteral("--place-picture");
const QString kPictureGap = QStringLiteral("--picture-gap");
const QString kDelete = QStringLiteral("--delete");
const QString kSetBackground = QStringLiteral("--set-background");
const QString kTransparency = QStringLiteral("--transparency");
const QString kOverlays = QStringLiteral("--overlays");
const QString kRender = QStringLiteral("--render");

// A whole number in lowest … highest, or nothing.
std::optional<int> numberIn(const QString& text, int lowest, int highest) {
    bool ok = false;
    // toInt reports non-numbers and overflow through ok. With 1..9, "7" gives 7, while "10" and
    // "x" give nothing.
    const int value = text.toInt(&ok);
    return ok && value >= lowest && value <= highest ? std::optional<int>(value) : std::nullopt;
}

// "hh:mm:ss", two digits each, minutes and seconds below 60.
std::optional<QStringList> clockFields(const QString& text) {
    // The pattern is anchored and allows any two-digit hour, so callers that need a real clock
    // check the hour themselves (--now rejects above 23; add starts do not). "09:05:00" gives
    // {"09","05","00"}; "9:05:00" does not match.
    static const QRegularExpression pattern(QStringLiteral("^(\\d\\d):([0-5]\\d):([0-5]\\d)$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    return QStringList{match.captured(1), match.captured(2), match.captured(3)};
}

// Parses "N@hh:mm:ss" for a picture add or "C:N@hh:mm:ss" for a text add. For example,
// "3:250@00:01:30" with text gives category 3, number 250 and start {"00","01","30"}. Picture adds
// always carry category 0.
std::optional<PlanEffectOptions::Add> readAdd(const QString& value, bool text) {
    // The split is at the first '@', so any further '@' falls into the clock part, which then
    // fails the pattern.
    const qsizetype at = value.indexOf(QLatin1Char('@'));
    if (at < 0)
        return std::nullopt;
    const auto start = clockFields(value.mid(at + 1));
    const QStringList effect = value.left(at).split(QLatin1Char(':'));
    if (!start || effect.size() != (text ? 2 : 1))
        return std::nullopt;
    PlanEffectOptions::Add add;
    add.start = *start;
    // The number is the last ':' piece (1..100000). For text, the first piece is the category
    // (1..20).
    const auto number = numberIn(effect.last(), 1, 100000);
    const auto category = text ? numberIn(effect.first(), 1, 20) : std::optional<int>(0);
    if (!number || !category)
        return std::nullopt;
    add.number = *number;
    add.category = *category;
    return add;
}

// Fills placeText and placePicture from their options. It returns the first usage error, or
// nothing when all values are valid.
std::optional<QString> readPlacements(const CliOptions& options, PlanEffectOptions& into) {
    if (options.has(kPlaceText)) {
        TextPlacementOptions text;
        const QString rule = options.value(kPlaceText);
        if (rule == QLatin1String("every"))
            text.rule = TextPlacementRule::EveryTemplate;
        else if (rule == QLatin1String("random"))
            text.rule = TextPlacementRule::Random;
        else if (const auto n = numberIn(rule.mid(9), 1, 9);
                 rule.startsWith(QLatin1String("interval:")) && n) {
            text.rule = TextPlacementRule::Interval;
            text.interval = *n;
        } else
            return QStringLiteral("--place-text every|interval:N (1-9)|random, not %1").arg(rule);
        // --text-category is read only together with --place-text; given alone, it is ignored
        // here.
        if (options.has(kTextCategory)) {
            // The upper bound comes from the size of the category selector list.
            const auto item = numberIn(options.value(kTextCategory), 0, int(textCategoryItems().size()) - 1);
            if (!item)
                return QStringLiteral("--text-category: an item of the category selector, 0-41");
            text.categoryItem = *item;
        }
        // timeOfDay is copied from into, so --now must already have been read;
        // readPlanEffectOptions reads it before calling here.
        text.timeOfDay = into.timeOfDay;
        into.placeText = text;
    }
    if (options.has(kPlacePicture)) {
        PicturePlacementOptions picture;
        picture.family = options.value(kPlacePicture);
        if (!combinationFamilies().contains(picture.family))
            return QStringLiteral("--place-picture: one of %1")
                .arg(combinationFamilies().join(QLatin1Char(',')));
        // Without --picture-gap the gap is continuous. --picture-gap without --place-picture is
        // ignored.
        const QString gap =
            options.has(kPictureGap) ? options.value(kPictureGap) : QStringLiteral("continuous");
        if (gap == QLatin1String("continuous"))
            picture.gap = PictureGap::Continuous;
        else if (gap == QLatin1String("random"))
            picture.gap = PictureGap::Random;
        else if (const auto seconds = numberIn(gap, 1, 30)) {
            picture.gap = PictureGap::Seconds;
            picture.seconds = *seconds;
        } else
            return QStringLiteral("--picture-gap continuous|random|S (1-30), not %1").arg(gap);
        into.placePicture = picture;
    }
    return std::nullopt;
}

// Reads background pictures, transparencies, overlay frames and the render size. Each repeated
// option adds one entry, and the first malformed value ends the reading with its error text.
std::optional<QString> readBackgroundsAndOverlays(const CliOptions& options, PlanEffectOptions& into) {
    for (const QString& value : options.values(kSetBackground)) {
        // Only the first colon separates row from file, so the file may contain colons:
        // "2:C:/a.jpg" gives row 2 and file "C:/a.jpg".
        const qsizetype colon = value.indexOf(QLatin1Char(':'));
        const auto row = numberIn(value.left(colon), 0, 1000000);
        // colon + 1 >= size rejects an empty file name such as "2:".
        if (colon < 0 || !row || colon + 1 >= value.size())
            return QStringLiteral("--set-background ROW:FILE, not %1").arg(value);
        // Relative file names are resolved against the current directory at the moment the options
        // are read.
        into.backgrounds.emplace_back(*row, QDir::current().absoluteFilePath(value.mid(colon + 1)));
    }
    for (const QString& value : options.values(kTransparency)) {
        const QStringList parts = value.split(QLatin1Char(':'));
        // "all:40" gives (-1, 40) and "3:40" gives (3, 40). runPlanEffectSteps turns -1 into row 0
        // with the all flag set.
        const auto row = parts.size() == 2 && parts[0] == QLatin1String("all")
                             ? std::optional<int>(-1)
                             : numberIn(parts.value(0), 0, 1000000);
        const auto level = numberIn(parts.value(1), 0, 100);
        if (parts.size() != 2 || !row || !level)
            return QStringLiteral("--transparency ROW:V or all:V with V 0-100, not %1").arg(value);
        into.transparencies.emplace_back(*row, *level);
    }
    if (options.has(kOverlays)) {
        // An empty item, such as the one left by a trailing comma, fails numberIn and is reported.
        for (const QString& frame : options.value(kOverlays).split(QLatin1Char(','))) {
            const auto f = numberIn(frame, 0, 100000000);
            if (!f)
                return QStringLiteral("--overlays F,F,... with album frames from 0, not %1").arg(frame);
            into.overlayFrames.push_back(*f);
        }
    }
    if (options.has(kRender)) {
        // "1280x720" gives 1280 by 720. Each side must be 16..8192, and without --render the size
        // stays at the struct's 1920x1080.
        const QStringList size = options.value(kRender).split(QLatin1Char('x'));
        const auto width = numberIn(size.value(0), 16, 8192);
        const auto height = numberIn(size.value(1), 16, 8192);
        if (size.size() != 2 || !width || !height)
            return QStringLiteral("--render WxH, not %1").arg(options.value(kRender));
        into.render = {*width, *height};
    }
    return std::nullopt;
}

// Prints a section header "[name]", then the column captions as one row.
void printCaptions(const char* name, const QStringList& captions) {
    std::printf("[%s]\n", name);
    printRow(captions);
}

void printEffects(const AlbumSession& session) {
    printCaptions(
        "effects",
        QStringLiteral("类型,序号,帧数,开始时间,结束时间,启动,图片装饰特效,顺序号,X_位置,Y_位置,分类号,"
                       "文字特效是否自动添加_标注,文字特效自动添加_标注,"
                       "文字特效自动添加_标注_对应模板行号,文字特效自动添加_标注_帧位置数,"
                       "添加方式,是否创建控件")
            .split(QLatin1Char(',')));
    // Rows are numbered from 1 in their order within the session list; kind fills the first
    // column.
    const auto print = [](const QString& kind, const std::vector<EffectRecord>& rows) {
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const EffectRecord& e = rows[i];
            printRow({kind, QString::number(i + 1), e.zhenshu, e.kaishishijian, e.jieshushijian, e.qidong,
                      e.tupianzhuangshitexiao, e.shunxuhao, e.X_weizhi, e.Y_weizhi, e.fenleihao,
                      e.wenzitexiao_shifou_zidongtianjia_biaozhu, e.wenzitexiao_zidongtianjia_biaozhu,
                      e.wenzitexiao_zidongtianjia_biaozhu_duiying_mobanhanghao,
                      e.wenzitexiao_zidongtianjia_biaozhu_zhenweizhishu, e.tianjiafangshi,
                      e.shifouchuangjiankongjian});
        }
    };
    // The picture list prints first, then the text list, both under the same caption row.
    print(QStringLiteral("画面"), session.TForm32_ListView_Image);
    print(QStringLiteral("文字"), session.TForm33_ListView_Image);
    printCaptions("marks", QStringLiteral("行号,对应控件,文字特效是否自动添加_标注").split(QLatin1Char(',')));
    for (const FrameSlotRecord& f : session.ListView_moban_shiyong_canshu)
        printRow({f.hanghao, f.duiyingkongjian, f.wenzitexiao_shifou_zidongtianjia_biaozhu});
}

// Requires a non-empty overlayFrames, because max_element is dereferenced. printPlanEffectSections
// calls it only in that case.
void printOverlays(AlbumSession& session, const PlanEffectOptions& options) {
    printCaptions("overlays",
                  QStringLiteral("帧,类型,序号,图片,left,top,width,height").split(QLatin1Char(',')));
    const int last = *std::max_element(options.overlayFrames.begin(), options.overlayFrames.end());
    const QDir program(session.programFolder);
    // The stepper uses the production setting and the --render size, so overlay rectangles are in
    // render pixels.
    auto stepper = makeEffectStepper(session, EffectSetting::Production, options.render);
    stepper->begin();
    // Every frame from 0 through the largest requested one is stepped, and only requested frames
    // are printed. --overlays 5,2,5 steps frames 0..5 and prints frame 2, then frame 5, once each.
    for (int frame = 0; frame <= last; ++frame) {
        const std::vector<EffectOverlay> overlays = stepper->step(frame);
        if (std::find(options.overlayFrames.begin(), options.overlayFrames.end(), frame) ==
            options.overlayFrames.end())
            continue;
        for (const EffectOverlay& o : overlays)
            printRow(
                {QString::number(frame),
                 o.kind == EffectOverlay::Kind::Picture ? QStringLiteral("画面") : QStringLiteral("文字"),
                 QString::number(o.row + 1), program.relativeFilePath(o.file),
                 QString::number(o.target.left()), QString::number(o.target.top()),
                 QString::number(o.target.width()), QString::number(o.target.height())});
    }
    // Paired with begin() above, after the last stepped frame.
    stepper->end();
}

} // namespace

// True when any option that changes the effect lists, or asks for them, was given. It decides
// whether [effects] and [marks] are printed.
bool PlanEffectOptions::listsEffects() const {
    return effects || !pictureAdds.empty() || !textAdds.empty() || placeText || placePicture ||
           !deletions.empty();
}

QStringList planEffectValueOptions() {
    return {kEffects,      kSeed,       kNow,    kAddPicture,    kAddText,      kPlaceText, kTextCategory,
            kPlacePicture, kPictureGap, kDelete, kSetBackground, kTransparency, kOverlays,  kRender};
}

// Stops at the first error. The order matters: --now is read before readPlacements copies
// timeOfDay into the text placement.
std::optional<QString> readPlanEffectOptions(const CliOptions& options, PlanEffectOptions& into) {
    if (options.has(kEffects)) {
        static const QStringList choices{QStringLiteral("none"), QStringLiteral("text"),
                                         QStringLiteral("picture"), QStringLiteral("text,picture"),
                                         QStringLiteral("picture,text")};
        if (!choices.contains(options.value(kEffects)))
            return QStringLiteral("--effects none|text|picture|text,picture, not %1")
                .arg(options.value(kEffects));
        into.effects = options.value(kEffects);
    }
    if (options.has(kSeed)) {
        bool ok = false;
        // toULongLong rejects signs and non-digits, so "-1" is a usage error.
        into.seed = options.value(kSeed).toULongLong(&ok);
        if (!ok)
            return QStringLiteral("--seed N: a whole number, not %1").arg(options.value(kSeed));
    }
    if (options.has(kNow)) {
        const auto now = clockFields(options.value(kNow));
        // The clock pattern allows hours up to 99, so the hour is capped here: "24:00:00" is
        // refused.
        if (!now || now->at(0).toInt() > 23)
            return QStringLiteral("--now HH:MM:SS, not %1").arg(options.value(kNow));
        // Stored without separators: "07:30:00" becomes "073000".
        into.timeOfDay = now->join(QString());
    }
    // All picture adds are read before text adds, each in the order given. An error names the
    // option, the value and the expected form.
    for (const auto& [option, text] : {std::pair{kAddPicture, false}, std::pair{kAddText, true}})
        for (const QString& value : options.values(option)) {
            const auto add = readAdd(value, text);
            if (!add)
                return QStringLiteral("%1 %2: expected %3@hh:mm:ss")
                    .arg(option, value, text ? QStringLiteral("C:N") : QStringLiteral("N"));
            (text ? into.textAdds : into.pictureAdds).push_back(*add);
        }
    for (const QString& value : options.values(kDelete)) {
        static const QStringList ways{QStringLiteral("manual-text"), QStringLiteral("auto-text"),
                                      QStringLiteral("manual-picture"), QStringLiteral("auto-picture")};
        if (!ways.contains(value))
            return QStringLiteral("--delete %1: one of %2").arg(value, ways.join(QLatin1Char('|')));
        // The deletion kind is the value's index in ways, so this list's order must match the
        // BulkDeletion enumerators.
        into.deletions.push_back(BulkDeletion(ways.indexOf(value)));
    }
    if (auto error = readPlacements(options, into))
        return error;
    return readBackgroundsAndOverlays(options, into);
}

// Must run before the import: it seeds the session's random generator and sets the
// automatic-effect settings the import reads.
void preparePlanImport(AlbumSession& session, const PlanEffectOptions& options, ImportHooks& hooks) {
    if (options.seed)
        session.random.seed(*options.seed);
    // "none" contains neither word, so both settings get their not-add tokens. "picture,text" acts
    // exactly like "text,picture".
    if (options.effects) {
        const bool text = options.effects->contains(QLatin1String("text"));
        const bool picture = options.effects->contains(QLatin1String("picture"));
        session.systemSettings.wenzitexiao_zidong =
            QString::fromLatin1(text ? token::wenzitexiao_tianjia : token::wenzitexiao_butianjia);
        session.systemSettings.huamiantexiao_zidong =
            QString::fromLatin1(picture ? token::huamiantexiao_tianjia : token::huamiantexiao_butianjia);
    }
    // The hooks are set even without --now, in which case timeOfDay is empty.
    setEffectImportHooks(hooks, options.timeOfDay);
}

// Runs in a fixed order: picture adds, text adds, text placement, picture placement, deletions,
// background pictures, then transparencies. Each step reports refusals through interaction.
void runPlanEffectSteps(AlbumSession& session, const PlanEffectOptions& options, Interaction& interaction) {
    const QString program = session.programFolder;
    for (const auto& add : options.pictureAdds) {
        // The selector is listed afresh for each add, and the add is matched by effect number.
        std::vector<EffectListItem> selector = listPictureEffects(program);
        const auto found = std::find_if(selector.begin(), selector.end(),
                                        [&](const EffectListItem& i) { return i.number == add.number; });
        int position = int(found - selector.begin());
        // An unlisted number gets a blank item appended and selected, so addPictureEffect handles
        // it. With an empty selector, position stays 0 and is passed unchanged.
        if (found == selector.end() && !selector.empty()) {
            selector.push_back({QString(), 0, add.number}); // not listed: the add reads its file and refuses
            position = int(selector.size()) - 1;
        }
        addPictureEffect(session, selector, position, {add.start[0], add.start[1], add.start[2]},
                         interaction);
    }
    for (const auto& add : options.textAdds) {
        std::vector<EffectListItem> selector = listTextEffects(program, 0);
        // Text effects must match both category and number; the same append rule applies when
        // neither is found.
        const auto found = std::find_if(selector.begin(), selector.end(), [&](const EffectListItem& i) {
            return i.category == add.category && i.number == add.number;
        });
        int position = int(found - selector.begin());
        if (found == selector.end() && !selector.empty()) {
            selector.push_back({QString(), add.category, add.number});
            position = int(selector.size()) - 1;
        }
        addTextEffect(session, selector, position, {add.start[0], add.start[1], add.start[2]}, interaction);
    }
    // Each placement runs only when its check allows it; the check is given interaction to report
    // why not.
    if (options.placeText && textPlacementAllowed(session, interaction))
        placeTextEffectsFromWindow(session, *options.placeText, interaction);
    if (options.placePicture && picturePlacementAllowed(session, interaction))
        placePictureEffectsFromWindow(session, *options.placePicture, interaction);
    for (BulkDeletion which : options.deletions) {
        // ManualText and AutomaticText are text deletions; every other kind counts as picture.
        const bool text = which == BulkDeletion::ManualText || which == BulkDeletion::AutomaticText;
        if (bulkDeletionAllowed(session, text ? EffectKind::Text : EffectKind::Picture, interaction))
            deleteEffectsInBulk(session, which, interaction);
    }
    for (const auto& [row, file] : options.backgrounds)
        changeBackgroundPicture(session, row, file, interaction);
    for (const auto& [row, level] : options.transparencies)
        saveBackgroundTransparency(session, row < 0 ? 0 : row, level, row < 0, interaction);
}

void printPlanEffectSections(AlbumSession& session, const PlanEffectOptions& options) {
    if (options.listsEffects())
        printEffects(session);
    // The backgrounds section appears when any background or transparency option was given, and
    // shows the session's list after the steps ran.
    if (!options.backgrounds.empty() || !options.transparencies.empty()) {
        printCaptions(
            "backgrounds",
            QStringLiteral("编号,名称,类型,分类,图片名称,图片类型,宽度,高度,透明度").split(QLatin1Char(',')));
        for (const BackgroundRecord& b : session.ListView_moban_beijing)
            printRow({b.bianhao, b.mingcheng, b.leixing, b.fenlei, b.tupianmingcheng, b.tupianleixing,
                      b.kuandu, b.gaodu, b.toumingdu});
    }
    if (!options.overlayFrames.empty())
        printOverlays(session, options);
}

} // namespace orvane::cli
