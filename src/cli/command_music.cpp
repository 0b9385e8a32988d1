// orvane-cli music: the music and lyric lists built as the music and lyric windows build them.
#include "cli/cli_command.h"
#include "cli/cli_interaction.h"

#include "album/album_session.h"
#include "lyrics/lyric_list.h"
#include "lyrics/music_list.h"
#include "lyrics/music_texts.h"

#include <cstdio>

namespace orvane::cli {
namespace {

// Usage text for the music command, printed as given.
const char kUsage[] =
    "music [--program-dir DIR] [--demo] [MUSIC...] [--lrc FILE]... [--delete-music N|all]...\n"
    "      [--delete-lyric N|all]... [--yes]\n"
    "                                 add music and lyric files as the music and lyric windows do and print\n"
    "                                 [music], [lyrics], [lyric-settings], [total] and [messages]\n"
    "\n"
    "  --demo               first add what the first dialogs preselect: yinyuegeciwenjian/甜蜜蜜.mp3 and\n"
    "                       甜蜜蜜.lrc beside the program, when they exist\n"
    "  MUSIC...             music files, added in one import after the demonstration song; files that\n"
    "                       cannot be read are skipped and named in [messages] (exit 0 all the same)\n"
    "  --lrc FILE           a lyric file; repeat for more, added in one import in the order given\n"
    "  --delete-music N     delete music row N (1-based) as \"删除音乐\" does, or every row with \"all\";\n"
    "                       N outside 1..rows means no row is selected; repeatable, applied in order\n"
    "  --delete-lyric N     the same for the lyric list (the settings go with their lyric), after the music\n"
    "  --yes                answer the confirmations with yes (default: no)\n"
    "  [music] 序号 音乐名称 格式 音乐时长 位置 对应歌词 (the paired lyric row, \"-\" for none);\n"
    "  [lyrics] 序号 歌词名称 类型 位置; [lyric-settings] the 16 settings columns of each lyric;\n"
    "  [total] 音乐总时长 TAB hh:mm:ss; [messages] every message shown, one a line";

// One --delete-music or --delete-lyric request: either the delete-all flow or a single 0-based
// row.
struct Deletion {
    bool all = false;
    int row = -1; // 0-based; outside the list: no row selected
};

// "all" must match exactly; otherwise the value must be an integer. "3" gives row 2, while "0"
// gives -1 and "-5" gives -6, both outside any list and so no selection. Anything else is nullopt,
// which runMusic reports as a usage error.
std::optional<Deletion> parseDeletion(const QString& value) {
    if (value == QLatin1String("all"))
        return Deletion{true, -1};
    bool ok = false;
    const int number = value.toInt(&ok);
    if (!ok)
        return std::nullopt;
    return Deletion{false, number - 1};
}

// A row inside the list becomes a one-row selection; any other row gives an empty selection, so
// the delete flow acts as the window does with nothing selected. With 3 rows, --delete-music 4
// gives row 3 and so an empty selection.
std::vector<int> selectionOf(const Deletion& deletion, size_t rows) {
    if (deletion.row >= 0 && deletion.row < int(rows))
        return {deletion.row};
    return {};
}

// Prints every list section and then the messages; rows come straight from the session's list
// records.
void printLists(const AlbumSession& session, const QStringList& messages) {
    printSectionHeading("music",
                        {QStringLiteral("序号"), QStringLiteral("音乐名称"), QStringLiteral("格式"),
                         QStringLiteral("音乐时长"), QStringLiteral("位置"), QStringLiteral("对应歌词")});
    for (int i = 0; i < int(session.ListView_daoru_yinyue.size()); ++i) {
        const MusicRecord& m = session.ListView_daoru_yinyue[size_t(i)];
        // pairedLyricRow returns a 0-based lyric row or a negative value for none; the row is
        // printed 1-based, or "-" for none.
        const int paired = pairedLyricRow(session, i);
        printRow({m.xuhao, m.yinyuemingcheng, m.geshi, m.yinyueshichang, m.weizhi,
                  paired < 0 ? QStringLiteral("-") : QString::number(paired + 1)});
    }
    printSectionHeading("lyrics", {QStringLiteral("序号"), QStringLiteral("歌词名称"), QStringLiteral("类型"),
                                   QStringLiteral("位置")});
    for (const LyricRecord& l : session.ListView_daoru_LRC)
        printRow({l.xuhao, l.gecimingcheng, l.leixing, l.weizhi});
    printSectionHeading("lyric-settings",
                        {QStringLiteral("序号"), QStringLiteral("歌词内容"), QStringLiteral("类型"),
                         QStringLiteral("位置"), QStringLiteral("默认_or_自定义"),
                         QStringLiteral("默认显示_Top位置"), QStringLiteral("自定义_Left"),
                         QStringLiteral("自定义_Top"), QStringLiteral("字体"), QStringLiteral("字形"),
                         QStringLiteral("大小"), QStringLiteral("自定义_居中"), QStringLiteral("==="),
                         QStringLiteral("颜色"), QStringLiteral("颜色数字"), QStringLiteral("简体繁体")});
    for (const LyricRecord& l : session.ListView_daoru_LRC) {
        const LyricSettings& s = l.shezhi;
        // The sixteen values follow the caption order above, with the placeholder field under the
        // "===" column.
        printRow({s.xuhao, s.gecineirong, s.leixing, s.weizhi, s.moren_or_zidingyi, s.morenxianshi_Top,
                  s.zidingyi_Left, s.zidingyi_Top, s.ziti, s.zixing, s.daxiao, s.zidingyi_juzhong,
                  s.placeholder, s.yanse, s.yanseshuzi, s.jiantifanti});
    }
    printSectionHeading("total");
    printRow({music_text::musicTotalCaption, musicTotalText(session)});
    printMessages(messages);
}

int runMusic(const QStringList& args) {
    const QString lrc = QStringLiteral("--lrc");
    const QString deleteMusic = QStringLiteral("--delete-music");
    const QString deleteLyric = QStringLiteral("--delete-lyric");
    const CliOptions options(args, {lrc, deleteMusic, deleteLyric},
                             {QStringLiteral("--demo"), QStringLiteral("--yes")});
    if (!options.ok())
        return usageError(options.error());
    std::vector<Deletion> musicDeletions;
    std::vector<Deletion> lyricDeletions;
    // Both options are parsed into their own lists before anything is imported, so a bad value
    // stops the run with a usage error before any work is done.
    for (const auto& [option, list] :
         {std::pair{deleteMusic, &musicDeletions}, std::pair{deleteLyric, &lyricDeletions}})
        for (const QString& value : options.values(option)) {
            const std::optional<Deletion> deletion = parseDeletion(value);
            if (!deletion)
                return usageError(
                    QStringLiteral("%1 takes a row number or \"all\", not %2").arg(option, value));
            list->push_back(*deletion);
        }

    AlbumSession session;
    // The program folder lets the demo presets look for their files beside the program.
    session.programFolder = options.programDir();
    CliInteraction interaction(options.has(QStringLiteral("--yes")));
    // The demo files are imported first, so they take the first rows ahead of the files given on
    // the command line.
    if (options.has(QStringLiteral("--demo"))) {
        if (const QString song = musicDialogPreset(session); !song.isEmpty())
            importMusic(session, {song}, interaction);
        if (const QString lyric = lyricDialogPreset(session); !lyric.isEmpty())
            importLyrics(session, {lyric}, interaction);
    }
    if (!options.positional().isEmpty())
        importMusic(session, options.positional(), interaction);
    if (options.has(lrc))
        importLyrics(session, options.values(lrc), interaction);
    // Deletions run in the order given, each against the list as the earlier ones left it, with
    // the row count read afresh each time; all music deletions run before any lyric deletion.
    for (const Deletion& deletion : musicDeletions) {
        if (deletion.all)
            deleteAllMusic(session, interaction);
        else
            deleteSelectedMusic(session, selectionOf(deletion, session.ListView_daoru_yinyue.size()),
                                interaction);
    }
    for (const Deletion& deletion : lyricDeletions) {
        if (deletion.all)
            deleteAllLyrics(session, interaction);
        else
            deleteSelectedLyric(session, selectionOf(deletion, session.ListView_daoru_LRC.size()),
                                interaction);
    }
    // The command exits 0 even when imports skipped files or confirmations were declined; such
    // outcomes appear only in the messages.
    printLists(session, interaction.messages());
    return 0;
}

const CliCommand command("music", kUsage, runMusic);

} // namespace
} // namespace orvane::cli
