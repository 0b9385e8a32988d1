#pragma once

// An in-memory template library and photo list for the matching and photo tests: the index rows are
// written straight into the session and classified, counted and listed as start-up does.

#include "album/album_session.h"
#include "library/template_index.h"

#include <QSize>
#include <QStringList>

#include <ostream>
#include <vector>

// Readable texts in failure messages.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace orvane::test {

struct LibraryTemplate {
    QString name;
    QString szhz;    // orientation tokens, "|"-list
    QString xpjpgmc; // picture names, "|"-list
    QString xpkd;
    QString xpgd;
    int frames = 125;
};

// A single-photo template for one orientation token (heng, shu or shuheng).
inline LibraryTemplate singleTemplate(const QString& name,
                                      const QString& orientation = QStringLiteral("heng")) {
    const bool portrait = orientation == QLatin1String("shu");
    return {name, QLatin1Char('|') + orientation + QLatin1Char('|'), QStringLiteral("|pic_1|"),
            portrait ? QStringLiteral("|600|") : QStringLiteral("|800|"),
            portrait ? QStringLiteral("|800|") : QStringLiteral("|600|")};
}

// An advanced template with h horizontal and s vertical photo pictures pic_1 … (horizontal first).
inline LibraryTemplate advancedTemplate(const QString& name, int landscape, int portrait) {
    LibraryTemplate t{name, QStringLiteral("|"), QStringLiteral("|"), QStringLiteral("|"),
                      QStringLiteral("|")};
    for (int i = 0; i < landscape + portrait; ++i) {
        const bool h = i < landscape;
        t.szhz += (h ? QStringLiteral("heng") : QStringLiteral("shu")) + QLatin1Char('|');
        t.xpjpgmc += QStringLiteral("pic_%1|").arg(i + 1);
        t.xpkd += (h ? QStringLiteral("800") : QStringLiteral("600")) + QLatin1Char('|');
        t.xpgd += (h ? QStringLiteral("600") : QStringLiteral("800")) + QLatin1Char('|');
    }
    return t;
}

inline void buildLibrary(AlbumSession& session, const std::vector<LibraryTemplate>& templates) {
    session.ListView_mobancanshu.clear();
    for (const LibraryTemplate& t : templates) {
        TemplateIndexRecord r;
        r.mblx = t.name;
        r.xpkd = t.xpkd;
        r.xpgd = t.xpgd;
        r.szhz = t.szhz;
        r.xpjpgmc = t.xpjpgmc;
        r.weizhi = QStringLiteral("/library/%1.rar").arg(t.name);
        r.xuhao = QString::number(session.ListView_mobancanshu.size());
        r.mbdx = QString::number(t.frames);
        r.mobanmingcheng = t.name;
        session.ListView_mobancanshu.push_back(r);
    }
    classifyTemplates(session);
    countTemplatePhotos(session);
    fillTemplateManagerList(session);
}

// Photo rows of the given recorded sizes, named p1, p2, … (no files behind them).
inline void addPhotoRows(AlbumSession& session, const std::vector<QSize>& sizes) {
    for (const QSize& size : sizes) {
        PhotoRecord p;
        const QString n = QString::number(session.ListView_daoru_zhaopian.size() + 1);
        p.xuhao = n;
        p.zhaopian = QStringLiteral("p") + n;
        p.geshi = QStringLiteral(".jpg");
        p.kuandu = QString::number(size.width());
        p.gaodu = QString::number(size.height());
        p.weizhi = QStringLiteral("/photos/p%1.jpg").arg(n);
        session.ListView_daoru_zhaopian.push_back(p);
    }
}

// The album as text: one item per used template, "name:photo rows of its frames" ("-" for an empty frame).
inline QStringList albumPlan(const AlbumSession& session) {
    QStringList plan;
    for (size_t t = 0; t < session.ListView_moban_shiyong.size(); ++t) {
        QStringList rows;
        for (const FrameSlotRecord& f : session.ListView_moban_shiyong_canshu)
            if (f.hanghao == QString::number(t))
                rows.append(f.zhaopianweizhihanghao.isEmpty() ? QStringLiteral("-")
                                                              : f.zhaopianweizhihanghao);
        plan.append(session.ListView_moban_shiyong[t].moban + QLatin1Char(':') + rows.join(QLatin1Char(',')));
    }
    return plan;
}

// Always the first photo of the pool: background rows become predictable.
inline qsizetype firstOfPool(qsizetype) {
    return 0;
}

} // namespace orvane::test
