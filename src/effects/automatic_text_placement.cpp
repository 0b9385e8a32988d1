/*
 * Runs one automatic text placement. It first reads a pool of text effects together with their
 * parameter files. Each completed used template that has a valid index row and no group mark, and
 * that passes the placement rule, then gets one effect per slot mark, drawn at random among pool
 * effects whose marks contain that character. The choices are collected as SlotChoice items and
 * turned into rows, and only then appended to TForm33_ListView_Image. After that, linkGroups
 * stamps a fresh group mark on rows and frames, and the start-time recompute turns frame positions
 * into clock times.
 */
#include "effects/automatic_text_placement.h"

#include "album/album_session.h"
#include "album/interaction.h"
#include "album/log.h"
#include "effects/automatic_text_effects.h"
#include "effects/effect_library.h"
#include "effects/effect_records.h"
#include "effects/effect_texts.h"
#include "effects/lyric_band_clearance.h"
#include "effects/placement_interaction.h"
#include "library/clock.h"

#include <QTime>

namespace orvane {

namespace {

// A pool effect with what its parameter file says.
struct PoolEffect {
    EffectListItem item;
    EffectParameters parameters;
};

// One chosen slot of a template (the *_shiyong lists of TForm34, item for item).
struct SlotChoice {
    // Index into ListView_moban_shiyong; linkGroups matches new rows to their template through it.
    int templateRow = 0;
    int category = 0;
    int number = 0;
    // A single mark character taken from wxcs02 or wxcs04.
    QString mark;
    // The entry of wxcs01 used for this slot, read as a frame offset inside the template.
    QString framePosition;
};

// Looks up the ListView_mobancanshu row named by xuhao, or returns null when that index is out of
// range. Non-numeric xuhao reads as 0 through toInt.
const TemplateIndexRecord* indexRowOf(const AlbumSession& session, const UsedTemplateRecord& used) {
    const int index = used.xuhao.toInt();
    return index >= 0 && index < int(session.ListView_mobancanshu.size())
               ? &session.ListView_mobancanshu[size_t(index)]
               : nullptr;
}

// The group mark of used template r: the mark of its last frame row.
QString groupMarkOf(const AlbumSession& session, int r) {
    // All frame rows are scanned and the last match is kept. An empty result means the template
    // has no frame rows or its last row carries no mark.
    QString mark;
    const QString row = QString::number(r);
    for (const FrameSlotRecord& frame : session.ListView_moban_shiyong_canshu)
        if (frame.hanghao == row)
            mark = frame.wenzitexiao_shifou_zidongtianjia_biaozhu;
    return mark;
}

// Mark characters of a bar list with one character per item: the characters at positions 2, 4, … (1-based).
QString markCharacters(const QString& barList) {
    QString marks;
    // For a 5-character list such as "|a|b|", j runs 1 and 2 (the bound (5-1)/2 = 2), taking
    // indices 1 and 3 and yielding "ab".
    for (int j = 1; 2 * j - 1 < barList.size() && j <= (barList.size() - 1) / 2; ++j)
        marks += barList.at(2 * j - 1);
    return marks;
}

// A half-open frame range: spans that only touch (one ends where the other starts) do not overlap.
struct Span {
    qint64 from;
    qint64 to; // exclusive
    bool overlaps(const Span& other) const { return from < other.to && other.from < to; }
};

Span spanOfRow(const EffectRecord& row) {
    // Each colon field shifts the total by 60, so "00:01:30" gives 90 seconds. That is then scaled
    // by kFramesPerSecond, and the span lasts zhenshu frames.
    const QStringList fields = row.kaishishijian.split(QLatin1Char(':'));
    qint64 seconds = 0;
    for (const QString& field : fields)
        seconds = seconds * 60 + field.toLongLong();
    const qint64 from = seconds * kFramesPerSecond;
    return {from, from + row.zhenshu.toLongLong()};
}

class TextPlacementRun {
public:
    TextPlacementRun(AlbumSession& session, const TextPlacementOptions& options, Interaction& interaction)
        : m_session(session), m_options(options), m_interaction(interaction) {}

    bool run() {
        const int templates = int(m_session.ListView_moban_shiyong.size());
        // Progress covers twice the template count: one step per template while choosing, and the
        // remaining half in a single step once rows are appended.
        m_interaction.setRange(0, 2 * templates);
        // A pool failure returns before the session is touched, though the progress range is
        // already set.
        if (!readPool())
            return false;
        // Existing effects reserve their spans only when overlaps are to be dropped, so new
        // choices can avoid them.
        if (m_options.dropOverlaps)
            for (const EffectRecord& row : m_session.TForm33_ListView_Image)
                m_taken.push_back(spanOfRow(row));
        int counter = 0;
        qint64 framesBefore = 0;
        for (int r = 0; r < templates; ++r) {
            const UsedTemplateRecord& used = m_session.ListView_moban_shiyong[size_t(r)];
            const TemplateIndexRecord* index = indexRowOf(m_session, used);
            const bool completed = used.zhaopianpipei == text::yiwancheng;
            // Short-circuiting calls chosen only for eligible templates, so the Interval counter
            // counts eligible templates, not all of them.
            if (completed && index && groupMarkOf(m_session, r).isEmpty() && chosen(counter))
                chooseSlots(r, *index, framesBefore);
            // Every completed template with an index row adds its mbdx, chosen or not, which keeps
            // framesBefore in line with the offsets the recompute uses.
            if (completed && index)
                framesBefore += index->mbdx.toLongLong();
            m_interaction.advance();
        }
        // Rows are built in a separate vector so that a failure part way through leaves
        // TForm33_ListView_Image unchanged.
        std::vector<EffectRecord> rows;
        for (const SlotChoice& choice : m_choices) {
            Result<EffectRecord> row = makeTextEffectRow(m_session.programFolder, choice.category,
                                                         choice.number, m_options.startClock);
            if (!row) {
                m_interaction.message(row.error());
                return false; // nothing placed: every file is read before a row is made
            }
            EffectRecord& made = row.value();
            // The slot mark goes into wenzitexiao_zidongtianjia_biaozhu; the group mark field is
            // filled later by linkGroups.
            made.wenzitexiao_zidongtianjia_biaozhu = choice.mark;
            made.wenzitexiao_zidongtianjia_biaozhu_duiying_mobanhanghao = QString::number(choice.templateRow);
            made.wenzitexiao_zidongtianjia_biaozhu_zhenweizhishu = choice.framePosition;
            made.tianjiafangshi = text::zidongtianjia;
            keepClearOfLyric(made, choice);
            rows.push_back(std::move(made));
        }
        // Rows from this index onward are the new ones; linkGroups relies on this to tell them
        // apart from older rows.
        const std::size_t firstNew = m_session.TForm33_ListView_Image.size();
        for (EffectRecord& row : rows)
            m_session.TForm33_ListView_Image.push_back(std::move(row));
        linkGroups(firstNew);
        // This replaces the provisional startClock of the new rows with times derived from group
        // offsets and frame positions.
        recomputeAutomaticTextEffectStartTimes(m_session);
        m_interaction.advance(templates);
        return true;
    }

private:
    bool readPool() {
        // An explicit pool from the options wins; otherwise the effects of the selected category
        // are listed now. Any unreadable parameter file aborts the whole run with a message.
        const std::vector<EffectListItem> pool =
            m_options.pool ? *m_options.pool
                           : listTextEffects(m_session.programFolder, categoryOfItem(m_options.categoryItem));
        for (const EffectListItem& item : pool) {
            const QString folder = textEffectFolder(m_session.programFolder, item.category, item.number);
            Result<EffectParameters> parameters = readEffectParameters(folder, m_session.programFolder);
            if (!parameters) {
                m_interaction.message(effect_text::textFileMissing + QLatin1Char('\n') + parameters.error());
                return false;
            }
            m_pool.push_back({item, std::move(parameters).value()});
        }
        return true;
    }

    // The lyric line is drawn over the effects: a placed effect moves up or down out of its band, keeping
    // its left edge. Effects placed by hand stay where the user put them.
    void keepClearOfLyric(EffectRecord& row, const SlotChoice& choice) {
        // The lyric band is computed once per run, on the first row that needs it.
        if (!m_lyricBand)
            m_lyricBand = albumLyricBandInView(m_session);
        const QString folder = textEffectFolder(m_session.programFolder, choice.category, choice.number);
        const PoolEffect* effect = nullptr;
        // When several pool entries share category and number, the last one supplies the
        // parameters.
        for (const PoolEffect& candidate : m_pool)
            if (candidate.item.category == choice.category && candidate.item.number == choice.number)
                effect = &candidate;
        const std::optional<int> height =
            effect ? effectHeightInView(effect->parameters, folder) : std::nullopt;
        // Without a known height the row keeps its Y position.
        if (!height)
            return;
        const int top = row.Y_weizhi.toInt();
        // The new top is written back only when topClearOfBand moves it, so rows outside the band
        // keep their original text.
        const int clear = topClearOfBand(top, *height, *m_lyricBand, kEffectViewSize.height());
        if (clear != top)
            row.Y_weizhi = QString::number(clear);
    }

    bool chosen(int& counter) {
        switch (m_options.rule) {
        case TextPlacementRule::EveryTemplate:
            return true;
        case TextPlacementRule::Interval:
            if (m_options.interval < counter)
                counter = 0;
            ++counter;
            return counter == m_options.interval;
        case TextPlacementRule::Random:
            // A template is taken when the draw from index(6) is odd.
            return m_session.random.index(6) % 2 == 1;
        }
        return false;
    }

    void chooseSlots(int r, const TemplateIndexRecord& index, qint64 framesBefore) {
        // wxcs01 gives the frame positions of the slots; a template with none is logged and gets
        // no effects.
        const QStringList positions = barItems(index.wxcs01);
        if (positions.isEmpty()) {
            logLine(QStringLiteral("template %1 declares no text slot positions (wxcs01)")
                        .arg(index.mobanmingcheng));
            return;
        }
        QString marks = markCharacters(index.wxcs02);
        const QString optional = markCharacters(index.wxcs04);
        // One extra mark is drawn at random from the optional marks in wxcs04 and appended after
        // the fixed ones.
        if (!optional.isEmpty())
            marks += optional.at(m_session.random.index(optional.size()));
        for (int j = 0; j < marks.size(); ++j) {
            std::vector<const PoolEffect*> candidates;
            for (const PoolEffect& effect : m_pool)
                for (qsizetype n = effect.parameters.marks.count(marks.at(j)); n > 0; --n)
                    candidates.push_back(&effect);
            if (candidates.empty()) {
                logLine(QStringLiteral("no text effect suits slot mark %1 of template %2")
                            .arg(marks.at(j))
                            .arg(r));
                continue;
            }
            const PoolEffect& effect =
                *candidates[size_t(m_session.random.index(qsizetype(candidates.size())))];
            // When there are more marks than positions, such as with the extra optional mark, the
            // last position is reused.
            const QString position = j < positions.size() ? positions.at(j) : positions.last();
            if (m_options.dropOverlaps) {
                // The overlap test works in album frames: frames before the template plus the slot
                // position. An overlapping choice leaves its slot empty, and an accepted span is
                // reserved so later slots in this run avoid it.
                const qint64 start = framesBefore + position.toLongLong();
                const Span span{start, start + effect.parameters.frameCount};
                if (std::any_of(m_taken.begin(), m_taken.end(),
                                [&](const Span& s) { return s.overlaps(span); }))
                    continue;
                m_taken.push_back(span);
            }
            m_choices.push_back(
                {r, effect.item.category, effect.item.number, QString(marks.at(j)), position});
        }
    }

    // Every completed template gets this run's mark on what carried its old mark and on this run's rows for
    // it.
    void linkGroups(std::size_t firstNew) {
        const QString time = m_options.timeOfDay.isEmpty()
                                 ? QTime::currentTime().toString(QStringLiteral("HHmmss"))
                                 : m_options.timeOfDay;
        auto& rows = m_session.TForm33_ListView_Image;
        for (int r = 0; r < int(m_session.ListView_moban_shiyong.size()); ++r) {
            if (m_session.ListView_moban_shiyong[size_t(r)].zhaopianpipei != text::yiwancheng)
                continue;
            const QString oldMark = groupMarkOf(m_session, r);
            const QString mark = time + QLatin1Char('_') + QString::number(r);
            const QString position = QString::number(r);
            bool any = false;
            for (std::size_t i = 0; i < rows.size(); ++i) {
                EffectRecord& row = rows[i];
                const bool carriesOld =
                    !oldMark.isEmpty() && row.wenzitexiao_shifou_zidongtianjia_biaozhu == oldMark;
                const bool newForThis =
                    i >= firstNew && row.wenzitexiao_zidongtianjia_biaozhu_duiying_mobanhanghao == position;
                if (carriesOld || newForThis) {
                    row.wenzitexiao_shifou_zidongtianjia_biaozhu = mark;
                    any = true;
                }
            }
            if (!any)
                continue;
            for (FrameSlotRecord& frame : m_session.ListView_moban_shiyong_canshu)
                if (frame.hanghao == position ||
                    (!oldMark.isEmpty() && frame.wenzitexiao_shifou_zidongtianjia_biaozhu == oldMark))
                    frame.wenzitexiao_shifou_zidongtianjia_biaozhu = mark;
        }
    }

    AlbumSession& m_session;
    // Held by reference, so the options must outlive the run; runTextPlacement uses the run as a
    // temporary within the call.
    const TextPlacementOptions& m_options;
    Interaction& m_interaction;
    std::vector<PoolEffect> m_pool;
    std::vector<SlotChoice> m_choices;
    // Frame spans already occupied, checked only when dropOverlaps is set.
    std::vector<Span> m_taken;
    std::optional<LyricBand> m_lyricBand;
};

} // namespace

// Placement is allowed only when some completed template has at least one frame row without a
// mark. The messages are tried in order: no used templates, none completed, all marked.
bool textPlacementAllowed(const AlbumSession& session, Interaction& interaction) {
    if (session.ListView_moban_shiyong.empty()) {
        interaction.message(effect_text::noUsedTemplates);
        return false;
    }
    bool completed = false;
    bool unmarked = false;
    for (int r = 0; r < int(session.ListView_moban_shiyong.size()); ++r) {
        if (session.ListView_moban_shiyong[size_t(r)].zhaopianpipei != text::yiwancheng)
            continue;
        completed = true;
        const QString row = QString::number(r);
        for (const FrameSlotRecord& frame : session.ListView_moban_shiyong_canshu)
            unmarked |= frame.hanghao == row && frame.wenzitexiao_shifou_zidongtianjia_biaozhu.isEmpty();
    }
    if (!completed) {
        interaction.message(effect_text::noMatchedTemplates);
        return false;
    }
    if (!unmarked) {
        interaction.message(effect_text::allTemplatesMarked);
        return false;
    }
    return true;
}

bool runTextPlacement(AlbumSession& session, const TextPlacementOptions& options, Interaction& interaction) {
    // The done flag is cleared before the run and set after it whatever the result, so a caller
    // waiting on it also sees the end of a failed run.
    session.Edit_zidongtianjia_wenzitexiao_wancheng.clear();
    const bool placed = TextPlacementRun(session, options, interaction).run();
    session.Edit_zidongtianjia_wenzitexiao_wancheng =
        QString::fromLatin1(token::zidongtianjia_wenzitexiao_wangcheng);
    return placed;
}

bool placeTextEffectsFromWindow(AlbumSession& session, const TextPlacementOptions& options,
                                Interaction& interaction) {
    const QStringList items = textCategoryItems();
    // Refuses an index outside the category selector's items and any item that is a separator.
    if (options.categoryItem < 0 || options.categoryItem >= items.size() ||
        isCategorySeparator(items.at(options.categoryItem))) {
        interaction.message(effect_text::noCategorySelected);
        return false;
    }
    if (session.ListView_moban_shiyong.empty()) {
        interaction.message(effect_text::noUsedTemplates);
        return false;
    }
    const int unmatched =
        int(std::count_if(session.ListView_moban_shiyong.begin(), session.ListView_moban_shiyong.end(),
                          [](const UsedTemplateRecord& t) { return t.zhaopianpipei == text::weiwancheng; }));
    // When every template is unmatched the run is refused. When only some are, the user is told
    // and the run goes on; those templates are not "yiwancheng", so the run skips them.
    if (unmatched == int(session.ListView_moban_shiyong.size())) {
        interaction.message(effect_text::unmatchedTemplatesRefused(unmatched));
        return false;
    }
    if (unmatched > 0)
        interaction.message(effect_text::unmatchedTemplatesIgnored(unmatched));
    if (!runTextPlacement(session, options, interaction))
        return false;
    interaction.message(effect_text::textPlacementDone);
    return true;
}

void placeTextEffectsAfterMatching(AlbumSession& session, Interaction& interaction) {
    // Runs with default options through the WithoutOwnProgress wrapper and discards the result.
    WithoutOwnProgress quiet(interaction);
    runTextPlacement(session, TextPlacementOptions{}, quiet);
}

} // namespace orvane
