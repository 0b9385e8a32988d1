#pragma once

#include "album/album_session.h"

namespace orvane::test {

// Appends a used template with its index row and `frameRows` frame rows: `frames` long, text slots at the
// frame positions wxcs01 with required marks wxcs02 and optional marks wxcs04.
inline void addUsedTemplate(AlbumSession& session, int frames, const QString& wxcs01 = QStringLiteral("|10|"),
                            const QString& wxcs02 = QStringLiteral("|a|"), const QString& wxcs04 = {},
                            bool completed = true, int frameRows = 2) {
    TemplateIndexRecord index;
    index.xuhao = QString::number(session.ListView_mobancanshu.size());
    index.mbdx = QString::number(frames);
    index.wxcs01 = wxcs01;
    index.wxcs02 = wxcs02;
    index.wxcs04 = wxcs04;
    index.mobanmingcheng = QStringLiteral("模板") + index.xuhao;
    session.ListView_mobancanshu.push_back(index);
    UsedTemplateRecord used;
    used.xuhao = index.xuhao;
    used.moban = index.mobanmingcheng;
    used.zhaopianpipei = completed ? text::yiwancheng : text::weiwancheng;
    const QString row = QString::number(session.ListView_moban_shiyong.size());
    session.ListView_moban_shiyong.push_back(used);
    for (int i = 0; i < frameRows; ++i) {
        FrameSlotRecord frame;
        frame.hanghao = row;
        frame.duiyingkongjian = QString::number(i);
        session.ListView_moban_shiyong_canshu.push_back(frame);
    }
}

} // namespace orvane::test
