/*
 * Reads the effect library on disk. An effect is a folder wj_x_g_c_l_N, numbered from 1, holding
 * an .ini parameter file with the folder's name and numbered PNG frames. Picture effects sit
 * directly in the picture folder; text effects sit one level deeper, in numbered category folders.
 * Listing walks the numbers to the first missing folder, and each item keeps its own category and
 * number. The file also builds the text category selector, default text positions and the fixed
 * combination tables.
 */
#include "effects/effect_library.h"

#include "album/log.h"
#include "library/ini_file.h"
#include "library/library_paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace orvane {

namespace {

// Both the section name and the key of the display name (see readEffectParameters).
const QString kSection = QStringLiteral("wj_x_g_c_l_0");

QString numbered(int n) {
    return QStringLiteral("wj_x_g_c_l_") + QString::number(n);
}

// Failure texts name files relative to the program folder.
QString relativeToProgram(const QString& path, const QString& programFolder) {
    return QDir(programFolder).relativeFilePath(path);
}

// Effects 1, 2, … of one folder until the first missing one; unusable ones are logged and left out.
void listFolder(const QString& programFolder, const QString& parent, int category,
                std::vector<EffectListItem>& items) {
    // Stops at the first missing number but steps over unusable folders. Example: folders 1–3 with
    // 2 unreadable give items numbered 1 and 3; folders 1, 2, 4 give only 1 and 2.
    for (int n = 1;; ++n) {
        const QString folder = parent + QLatin1Char('/') + numbered(n);
        if (!QFileInfo(folder).isDir())
            return;
        const Result<EffectParameters> parameters = readEffectParameters(folder, programFolder);
        if (!parameters) {
            logLine(QStringLiteral("effect left out of the list: ") + parameters.error());
            continue;
        }
        // The folder number is kept with the item, so a skipped folder changes positions but not
        // the effect each item opens.
        items.push_back({parameters->name, category, n});
    }
}

} // namespace

QString pictureEffectFolder(const QString& programFolder, int number) {
    return LibraryPaths(programFolder).pictureEffectFolder() + QLatin1Char('/') + numbered(number);
}

QString textEffectFolder(const QString& programFolder, int category, int number) {
    return LibraryPaths(programFolder).textEffectFolder() + QLatin1Char('/') + numbered(category) +
           QLatin1Char('/') + numbered(number);
}

QString effectFolder(const QString& programFolder, EffectKind kind, int category, int number) {
    return kind == EffectKind::Picture ? pictureEffectFolder(programFolder, number)
                                       : textEffectFolder(programFolder, category, number);
}

QString effectParameterFile(const QString& folder) {
    // Example: ".../wj_x_g_c_l_3" gives ".../wj_x_g_c_l_3/wj_x_g_c_l_3.ini".
    return folder + QLatin1Char('/') + QFileInfo(folder).fileName() + QStringLiteral(".ini");
}

QString effectFramePath(const QString& folder, int k, bool production) {
    // Example: k = 4 gives "/4.png" for the screens and "/2_4.png" for production.
    return folder + (production ? QStringLiteral("/2_") : QStringLiteral("/")) + QString::number(k) +
           QStringLiteral(".png");
}

Result<EffectParameters> readEffectParameters(const QString& folder, const QString& programFolder) {
    const QString path = effectParameterFile(folder);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(relativeToProgram(path, programFolder));
    const IniFile ini = IniFile::parseBytes(file.readAll());
    EffectParameters parameters;
    bool counted = false;
    // A missing, non-numeric or zero frame count fails the whole read.
    parameters.frameCount = ini.value(kSection, QStringLiteral("wj_x_g_c_l_sum")).toInt(&counted);
    if (!counted || parameters.frameCount < 1)
        return fail(relativeToProgram(path, programFolder));
    parameters.name = ini.value(kSection, kSection);
    // A non-numeric value reads as 0, so it, like any value outside 1..frameCount, falls back to
    // frame 1; with 10 frames, 12 also gives 1.
    const int still = ini.value(kSection, QStringLiteral("wj_x_g_c_l_1")).toInt();
    parameters.stillFrame = still >= 1 && still <= parameters.frameCount ? still : 1;
    // Position fields stay text; defaultTextPosition interprets them.
    parameters.positionRule = ini.value(kSection, QStringLiteral("wj_x_g_c_l_wz"));
    parameters.left = ini.value(kSection, QStringLiteral("wj_x_g_c_l_wz1"));
    parameters.top = ini.value(kSection, QStringLiteral("wj_x_g_c_l_wz2"));
    parameters.marks = ini.value(kSection, QStringLiteral("wxcs03"));
    return parameters;
}

std::vector<EffectListItem> listPictureEffects(const QString& programFolder) {
    std::vector<EffectListItem> items;
    // Category 0 marks picture items.
    listFolder(programFolder, LibraryPaths(programFolder).pictureEffectFolder(), 0, items);
    return items;
}

int textCategoryCount(const QString& programFolder) {
    const QString root = LibraryPaths(programFolder).textEffectFolder();
    int count = 0;
    // Counts consecutive category folders from 1; folders 1, 2, 3, 5 give 3.
    while (QFileInfo(root + QLatin1Char('/') + numbered(count + 1)).isDir())
        ++count;
    return count;
}

std::vector<EffectListItem> listTextEffects(const QString& programFolder, int category) {
    std::vector<EffectListItem> items;
    const QString root = LibraryPaths(programFolder).textEffectFolder();
    // Category 0 walks every present category from 1 to textCategoryCount.
    const int first = category == 0 ? 1 : category;
    const int last = category == 0 ? textCategoryCount(programFolder) : category;
    for (int c = first; c <= last; ++c)
        listFolder(programFolder, root + QLatin1Char('/') + numbered(c), c, items);
    return items;
}

QStringList textCategoryItems() {
    static const char* const names[] = {"婚纱", "结婚", "宝贝", "童年", "生日", "聚会",  "毕业",
                                        "友谊", "爱情", "家庭", "数码", "产品", "成长",  "喜庆",
                                        "开业", "春天", "夏天", "秋天", "冬天", "运动会"};
    // Item 0 is "all", then each category c adds a separator at index 2c − 1 and its item at index
    // 2c, so categoryOfItem(2c) is c. A final separator makes 42 items.
    QStringList items{QStringLiteral("01 全部文字元素")};
    for (int c = 1; c <= 20; ++c) {
        // The separator after "08 毕业文字元素" is the short one.
        items << (c == 8 ? QStringLiteral("------------") : QStringLiteral("---------------"));
        // The label number is c + 1, two digits: category 1 shows "02", category 20 shows "21".
        items << QStringLiteral("%1 %2文字元素")
                     .arg(c + 1, 2, 10, QLatin1Char('0'))
                     .arg(QString::fromUtf8(names[c - 1]));
    }
    items << QStringLiteral("---------------");
    return items;
}

bool isCategorySeparator(const QString& item) {
    // Only hyphens, so an empty text is not a separator.
    return !item.isEmpty() && item.count(QLatin1Char('-')) == item.size();
}

QSize stillFrameSize(const EffectParameters& parameters, const QString& folder) {
    const QString still = effectFramePath(folder, parameters.stillFrame, false);
    // A missing or unreadable file gives an invalid size, which is logged and returned as an empty
    // QSize.
    const QSize size = QImageReader(still).size();
    if (!size.isValid()) {
        logLine(QStringLiteral("still frame missing or unreadable, centred as 0 x 0: ") + still);
        return {};
    }
    return size;
}

QPoint defaultTextPosition(const EffectParameters& parameters, const QString& folder) {
    // Both fields must parse as integers; if either fails the effect is placed at 0, 0.
    if (parameters.positionRule == QLatin1String("n")) {
        bool leftOk = false;
        bool topOk = false;
        const QPoint given(parameters.left.toInt(&leftOk), parameters.top.toInt(&topOk));
        if (leftOk && topOk)
            return given;
        logLine(QStringLiteral("non-numeric position in %1, placed at 0, 0").arg(folder));
        return {0, 0};
    }
    // Centres by integer halves: a 200 × 100 still frame in the 800 × 450 view gives (300, 175).
    if (parameters.positionRule == QLatin1String("z")) {
        const QSize still = stillFrameSize(parameters, folder);
        // The empty size from stillFrameSize is invalid, so it counts as 0 × 0 and the corner goes
        // to the view's centre.
        const int width = still.isValid() ? still.width() : 0;
        const int height = still.isValid() ? still.height() : 0;
        return {kEffectViewSize.width() / 2 - width / 2, kEffectViewSize.height() / 2 - height / 2};
    }
    logLine(QStringLiteral("unknown position rule \"%1\" in %2, placed at 0, 0")
                .arg(parameters.positionRule, folder));
    return {0, 0};
}

QStringList combinationFamilies() {
    return {QStringLiteral("婚纱特效组合"), QStringLiteral("卡通特效组合"), QStringLiteral("花草特效组合"),
            QStringLiteral("粒子特效组合"), QStringLiteral("滤镜特效组合")};
}

std::vector<EffectCombination> combinationsOf(const QString& family) {
    // Every family starts with these two combinations; item k of the effects list goes with item k
    // of the offsets list.
    const EffectCombination first{QStringLiteral("|1|5|5|5|"), QStringLiteral("|0|0|1|2|")};
    const EffectCombination second{QStringLiteral("|2|5|6|"), QStringLiteral("|0|0|0|")};
    if (family == QStringLiteral("婚纱特效组合"))
        return {first,
                second,
                {QStringLiteral("|3|5|5|6|"), QStringLiteral("|0|0|1|0|")},
                {QStringLiteral("|1|3|5|"), QStringLiteral("|0|0|0|")}};
    // An unknown family name gives no combinations.
    if (combinationFamilies().contains(family))
        return {first, second};
    return {};
}

QStringList barItems(const QString& barList) {
    // Empty parts are skipped, so "|1|5|" gives "1" and "5" and the outer bars add nothing.
    return barList.split(QLatin1Char('|'), Qt::SkipEmptyParts);
}

} // namespace orvane
