#pragma once

#include <QString>

#include <vector>

namespace orvane {

class AlbumSession;
class Interaction;

// A row of ListView_zhaopian_yu_pipei_moban: one frame slot that holds the photo.
struct PhotoTemplateRow {
    QString xuhao;             // 序号, from 1
    QString zhaopianmingcheng; // 照片名称
    QString shiyongmoban;      // 使用模板
    QString zhaopianweizhi;    // 照片位置
    QString biaozhu;           // 标注: row of the slot in the frame list
};

// The frame slots that hold photo row `photoRow`, in slot order.
std::vector<PhotoTemplateRow> photoTemplateRows(const AlbumSession& session, int photoRow);

// "此张照片用在 " + count + " 个模板文件中,选择下面一项后,点确定按钮,开始预览效果"
QString photoTemplatesCaption(int count);

// How a photo's double-click opens TForm20: not at all (the photo sits in no slot), previewing at once
// (one slot, its template complete), or for the user to choose.
enum class PhotoTemplatesOpening { Nothing, PreviewAtOnce, Choose };
PhotoTemplatesOpening photoTemplatesOpening(const AlbumSession& session, int photoRow);

// "确定" on a chosen slot row (-1: none). Preview: the template may play. Otherwise the refusal or the
// completion question has been shown; on its "yes" Edit_zidongkongzhi asks the main window to open template
// management once the window has closed (CloseForCompletion).
enum class ChosenTemplate { Refused, CloseForCompletion, Preview };
ChosenTemplate checkChosenTemplate(AlbumSession& session, int slotRow, Interaction& interaction);

} // namespace orvane
