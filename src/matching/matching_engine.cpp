#include "matching/matching_engine.h"

#include "album/album_session.h"
#include "album/interaction.h"
#include "album/log.h"
#include "album/texts.h"
#include "matching/album_templates.h"

#include <QHash>

#include <array>

namespace orvane {

namespace {

constexpr std::array kPassOrder{TemplateKind::AdvancedMixed, TemplateKind::AdvancedLandscape,
                                TemplateKind::AdvancedPortrait, TemplateKind::SingleLandscape,
                                TemplateKind::SinglePortrait};

const QString& classOf(TemplateKind kind) {
    switch (kind) {
    case TemplateKind::SingleLandscape:
        return text::hengzhaomoban;
    case TemplateKind::SinglePortrait:
        return text::shuzhaomoban;
    default:
        return text::zonghemoban;
    }
}

struct Candidate {
    const CategoryTemplateRecord* row;
    bool used = false; // 是否使用: yi_shiyong
};

// Candidates of one kind for the current queue lengths, in the order of the category list.
std::vector<Candidate> candidatesOf(const AlbumSession& session, TemplateKind kind, qsizetype landscape,
                                    qsizetype portrait) {
    std::vector<Candidate> candidates;
    const auto take = [&](const std::vector<CategoryTemplateRecord>& list, auto fits) {
        for (const CategoryTemplateRecord& row : list)
            if (fits(row.hengzhaojizhang.toInt(), row.shuzhaojizhang.toInt()))
                candidates.push_back({&row});
    };
    switch (kind) {
    case TemplateKind::AdvancedMixed:
        if (landscape > 0 && portrait > 0)
            take(session.ListView_gaojimoban,
                 [&](int h, int s) { return h > 0 && s > 0 && h <= landscape && s <= portrait; });
        break;
    case TemplateKind::AdvancedLandscape:
        if (landscape > 0)
            take(session.ListView_gaojimoban,
                 [&](int h, int s) { return h > 0 && s == 0 && h <= landscape; });
        break;
    case TemplateKind::AdvancedPortrait:
        if (portrait > 0)
            take(session.ListView_gaojimoban, [&](int h, int s) { return h == 0 && s > 0 && s <= portrait; });
        break;
    // A single-photo template whose picture is no photo frame could never take a photo.
    case TemplateKind::SingleLandscape:
        if (landscape > 0)
            take(session.ListView_hengzhaopian, [](int h, int) { return h > 0; });
        break;
    case TemplateKind::SinglePortrait:
        if (portrait > 0)
            take(session.ListView_shuzhaopian, [](int, int s) { return s > 0; });
        break;
    }
    return candidates;
}

// Takes the next candidate of a kind in rotation: the first not yet taken in this cycle, or the first of all
// when the cycle is over (or has not begun).
const CategoryTemplateRecord& choose(std::vector<Candidate>& candidates, QStringList& usedNumbers) {
    qsizetype marks = 0;
    for (Candidate& c : candidates) {
        c.used = false;
        for (const QString& number : usedNumbers) {
            if (c.row->xuhao == number) {
                c.used = true;
                ++marks;
            }
        }
    }
    std::size_t chosen = 0;
    if (marks == 0 || marks >= qsizetype(candidates.size())) {
        usedNumbers.clear();
    } else {
        while (candidates[chosen].used)
            ++chosen;
    }
    candidates[chosen].used = true;
    usedNumbers.append(candidates[chosen].row->xuhao);
    return *candidates[chosen].row;
}

void dropPlaced(std::vector<PhotoQueueEntry>& queue) {
    std::erase_if(queue, [](const PhotoQueueEntry& e) { return e.taoban == text::wancheng; });
}

// A queue whose placed rows leave it. With the library allocation the rows used are always the first unplaced
// ones, so placed rows gather at the front: they are counted there and cut off in batches, instead of moving
// the whole queue after every template (which made long imports quadratic). The cyclic combo allocation can
// place any row and drops them at once.
class Queue {
public:
    Queue(std::vector<PhotoQueueEntry>& rows, bool cyclic) : m_rows(rows), m_cyclic(cyclic) {}

    std::size_t unplaced() const { return m_rows.size() - m_head; }

    void dropPlaced() {
        if (m_cyclic) {
            orvane::dropPlaced(m_rows);
            return;
        }
        while (m_head < m_rows.size() && m_rows[m_head].taoban == text::wancheng)
            ++m_head;
        if (m_head >= kBatch || m_head == m_rows.size())
            flush();
    }
    void flush() {
        m_rows.erase(m_rows.begin(), m_rows.begin() + std::ptrdiff_t(m_head));
        m_head = 0;
        orvane::dropPlaced(m_rows);
    }

private:
    static constexpr std::size_t kBatch = 64;
    std::vector<PhotoQueueEntry>& m_rows;
    bool m_cyclic;
    std::size_t m_head = 0; // rows at the front known to be placed
};

} // namespace

MatchingRun runMatchingLoop(AlbumSession& session, Interaction& interaction, const PoolPicker& pick) {
    MatchingRun run;
    auto& landscape = session.ListView_heng_zhao;
    auto& portrait = session.ListView_shu_zhao;
    const QString& mode = session.Edit_mobanfashi;
    if (mode != QLatin1String(token::shiyong_suijimoban) && mode != QLatin1String(token::shiyong_zuhemoban)) {
        logLine(QStringLiteral("matching skipped: no allocation mode chosen"));
        run.stalled = !landscape.empty() || !portrait.empty();
        return run;
    }

    // Library rows by number and kind, looked up once instead of scanning the list at every choice.
    QHash<QString, std::vector<std::size_t>> libraryRows;
    for (std::size_t i = 0; i < session.ListView_moban.size(); ++i) {
        const TemplateManagerRow& row = session.ListView_moban[i];
        libraryRows[row.xuhao + QLatin1Char('\n') + row.fenlei].push_back(i);
    }

    const bool cyclic = mode == QLatin1String(token::shiyong_zuhemoban);
    Queue landscapeQueue(landscape, cyclic);
    Queue portraitQueue(portrait, cyclic);
    std::array<QStringList, kPassOrder.size()> usedNumbers; // one rotation per kind, for this run
    while (landscapeQueue.unplaced() > 0 || portraitQueue.unplaced() > 0) {
        if (interaction.stopRequested()) {
            run.stopped = true;
            break;
        }
        const std::size_t queuedBefore = landscapeQueue.unplaced() + portraitQueue.unplaced();
        for (std::size_t k = 0; k < kPassOrder.size(); ++k) {
            interaction.pump();
            const TemplateKind kind = kPassOrder[k];
            std::vector<Candidate> candidates = candidatesOf(
                session, kind, qsizetype(landscapeQueue.unplaced()), qsizetype(portraitQueue.unplaced()));
            if (candidates.empty())
                continue;
            const CategoryTemplateRecord& chosen = choose(candidates, usedNumbers[k]);
            for (std::size_t i : libraryRows.value(chosen.xuhao + QLatin1Char('\n') + classOf(kind))) {
                appendUsedTemplate(session, session.ListView_moban[i], pick);
                ++run.templatesAppended;
            }
            landscapeQueue.dropPlaced();
            portraitQueue.dropPlaced();
        }
        ++run.passes;
        interaction.advance();
        if (landscapeQueue.unplaced() + portraitQueue.unplaced() == queuedBefore) {
            logLine(QStringLiteral("matching ended: no template takes the %1 photos left").arg(queuedBefore));
            run.stalled = true;
            break;
        }
    }
    landscapeQueue.flush();
    portraitQueue.flush();
    return run;
}

} // namespace orvane
