/*
 * Holds the effect windows' user messages as inline QString constants, shared by every includer,
 * plus two builders that put a template count into a message. The groups, in order, are refusals
 * when adding an effect, the captions and questions for deleting with notices for saving a
 * position, reports of the automatic placement runs, failures to find added effects, and the
 * refusal while the album plays.
 */
#pragma once

#include <QString>

// The effects' own messages, kept in one place: windows, the command line and tests use these.
namespace orvane::effect_text {

inline const QString noPictureLibrary = QStringLiteral("先安装画面特效！没有找到画面特效文件。");
inline const QString noTextLibrary = QStringLiteral("先安装文字特效！没有找到文字特效文件。");
// Refusals when no minute or no second is chosen as the effect's start time.
inline const QString noMinute = QStringLiteral("(特效出现时间)分钟不能为空！");
inline const QString noSecond = QStringLiteral("(特效出现时间)秒数不能为空！");
inline const QString noPictureEffect = QStringLiteral("(画面特效)不能为空！");
inline const QString noTextEffect = QStringLiteral("(文字特效)不能为空！");
inline const QString textFileMissing = QStringLiteral("没有找到选中的文字特效文件！");
inline const QString pictureFileMissing = QStringLiteral("没有找到选中的画面特效文件！");
inline const QString emptyCategory = QStringLiteral("此分类暂无文字特效");
inline const QString noCategoryChosen = QStringLiteral("没有选中文字特效分类！");

inline const QString noPictureRows = QStringLiteral("没有添加画面特效!");
inline const QString noTextRows = QStringLiteral("没有添加文字特效!");
inline const QString noRowSelected = QStringLiteral("没有选中已添加的特效！");
inline const QString pictureCaption = QStringLiteral("删除画面特效");
inline const QString textCaption = QStringLiteral("删除文字特效");
inline const QString deletePictureQuestion = QStringLiteral("是否确定要删除选中的画面特效?");
inline const QString deleteAllPicturesQuestion = QStringLiteral("是否确定要删除全部添加的画面特效?");
inline const QString deleteTextQuestion = QStringLiteral("是否确定要删除选中的文字特效?");
// The group variants also warn that text effects matched automatically into templates are deleted
// with the rows.
inline const QString deleteGroupTextQuestion =
    QStringLiteral("是否确定要删除选中的文字特效?删除后,自动匹配到模板中的文字特效也会被删除!");
inline const QString deleteAllTextsQuestion = QStringLiteral("是否确定要删除全部添加的文字特效?");
inline const QString deleteAllGroupTextsQuestion =
    QStringLiteral("是否确定要删除全部添加的文字特效?删除后,自动添加到模板中的文字特效也会被全部删除!");
inline const QString positionSaved = QStringLiteral("当前设置保存完成！");
inline const QString positionReset = QStringLiteral("当前设置重置完成！");

inline const QString noUsedTemplates = QStringLiteral("没有添加相片文件或模板文件!");
inline const QString noMatchedTemplates = QStringLiteral("已经添加的模板文件没有匹配相片文件!");
inline const QString allTemplatesMarked = QStringLiteral("已经添加的模板文件,全部添加了文字特效!");
// Asks before automatic combination placement deletes the picture effects already added.
inline const QString replacePicturesQuestion = QStringLiteral(
    "使用[自动添加组合特效]功能,需要先删除已经添加的画面特效!是否确定要删除已经添加的画面特效?");
inline const QString noCategorySelected = QStringLiteral("没有选择文字特效分类。");
// Counts the used templates without a matched photo; this variant refuses the placement, while
// unmatchedTemplatesIgnored continues and skips those templates.
inline QString unmatchedTemplatesRefused(int count) {
    return QStringLiteral("已经使用的模板文件有 ") + QString::number(count) +
           QStringLiteral(" 个模板文件没有匹配相片文件!请匹配后再添加文字特效!");
}
inline QString unmatchedTemplatesIgnored(int count) {
    return QStringLiteral("已经使用的模板文件有 ") + QString::number(count) +
           QStringLiteral(" 个模板文件没有匹配相片文件!这些将被忽略添加文字特效!");
}
inline const QString textPlacementDone =
    QStringLiteral("自动加入文字特效到已使用模板中完成,单击[确定]按钮返回到文字特效窗口！");
inline const QString picturePlacementDone =
    QStringLiteral("自动添加画面特效已完成,单击[确定]按钮返回到画面特效窗口！");

inline const QString noPictureEffectsFound = QStringLiteral("没有找到添加的画面特效！");
inline const QString noTextEffectsFound = QStringLiteral("没有找到添加的文字特效！");

// Refusal for editing while the album is playing; the user must press stop first.
inline const QString playingRefused = QStringLiteral("正在播放相册,点停止按钮后,再操作！");

} // namespace orvane::effect_text
