#pragma once

#include <QString>

namespace orvane {

// One photo: a row of ListView_daoru_zhaopian. Frames refer to it by its 0-based row.
struct PhotoRecord {
    QString xuhao;    // 序号: 1-based position
    QString zhaopian; // 照片: file name without folder and extension
    QString geshi;    // 格式: extension with its dot, spelled as in the path
    QString kuandu;   // 宽度: pixel width as displayed upright
    QString gaodu;    // 高度: pixel height as displayed upright
    QString weizhi;   // 位置: full path
    QString taoban;   // 套版: empty, or "完成" once the photo sits in a frame
};

// A row of the unplaced-photo queues ListView_heng_zhao and ListView_shu_zhao: a copy of the photo
// whose last column (caption "完成") becomes "完成" when the matching engine uses it. The combo
// import queues rows that hold only the file path, in xuhao.
using PhotoQueueEntry = PhotoRecord;

} // namespace orvane
